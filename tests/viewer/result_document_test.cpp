// The result document's byte format: what the viewer writes, what it reads back, what it
// accepts from the designer, and what it refuses without writing anything.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <set>

#include "platform/scratch_claims.h"
#include "platform/textfile.h"
#include "tests/support/test_support.h"
#include "viewer/document/result_document.h"

namespace stagora::viewer {
namespace {

namespace fs = std::filesystem;
using test::ScratchDir;

// Builds sections of one character each, so the worked example's text is exactly 79 bytes: the
// 24-byte header plus five 11-byte sections such as "#DEC(.#DEC)".
ResultSections OneLetterSections() {
  ResultSections s;
  s.SimboloDecimal = ".";
  s.StatementText = "E";
  s.SolutionText = "S";
  s.ResolutionTexts = {"1", "2"};
  return s;
}

// Bytes 0 to 255, repeated: image data that holds every byte, NUL and CR LF included.
std::string AllBytes(std::size_t n) {
  std::string b(n, '\0');
  // Each value 0 to 255 appears in turn, so 1000 bytes run through the full cycle three times and
  // then 0 to 231.
  for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<char>(i % 256);
  return b;
}

class ResultDocumentTest : public ::testing::Test {
 protected:
  // Each test gets its own scratch root named after the test, so files left by one test cannot
  // affect another.
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    root_ = ScratchDir(std::string("doc-") + info->name());
    folders_ = {root_ + "/img", root_ + "/nrtemp"};
    // Only the program images folder is made here; PutImage creates the scratch folder the first
    // time a test puts a file there.
    fs::create_directories(folders_.programImages);
  }
  void PutImage(const std::string& folder, const std::string& name, const std::string& bytes) {
    fs::create_directories(folder);
    ASSERT_TRUE(plat::WriteTextFile(folder + "/" + name, bytes));
  }
  // Counts the entries directly inside folder and returns 0 when it does not exist; the error_code
  // overload keeps a missing folder from throwing.
  std::size_t FilesIn(const std::string& folder) const {
    std::error_code ec;
    if (!fs::exists(folder, ec)) return 0;
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
  }
  std::string root_;
  ImageFolders folders_;
};

TEST_F(ResultDocumentTest, WorkedExampleHasItsDirectoryAndImageAtTheStatedBytes) {
  ResultSections s = OneLetterSections();
  // The construct is 33 bytes long, so the text grows from 79 to 112 bytes.
  s.StatementText = "E#IMG('a.jpg'DXmm=10:DYmm=10:#IMG)";
  PutImage(folders_.scratch, "a.jpg", AllBytes(1000));
  // The statement now holds the construct; the text up to "#RS2)" grows by its length.
  const std::size_t textLength = 79 + std::string("#IMG('a.jpg'DXmm=10:DYmm=10:#IMG)").size();

  std::string bytes;
  // With textLength 112, the header must read 113, the 1-based position of the directory. The
  // entry then gives 112 + 49 = 161, where the image starts just after the 48-byte entry. The
  // whole document is 112 + 48 + 1000 = 1160 bytes.
  ASSERT_EQ(BuildResultDocument(s, folders_, bytes).error, SaveError::None);
  ASSERT_EQ(bytes.size(), textLength + 48 + 1000);
  EXPECT_EQ(bytes.substr(0, 24), "#BINDIR(" + NumberField(static_cast<long long>(textLength) + 1) + "#BINDIR)");
  // A directory entry is the name padded with blanks to 32 characters, then an 8-character
  // position and an 8-character length.
  EXPECT_EQ(bytes.substr(textLength, 48),
            "a.jpg" + std::string(27, ' ') + NumberField(static_cast<long long>(textLength) + 49) + "1000    ");
  EXPECT_EQ(bytes.substr(textLength + 48), AllBytes(1000));
  // The directory follows "#RS2)" directly, with no separator between the text and the binary
  // part.
  EXPECT_EQ(bytes.substr(textLength - 5, 5), "#RS2)");
}

TEST_F(ResultDocumentTest, WorkedExampleAsWrittenOnDiskReadsBack) {
  // The example document byte by byte: 79 bytes of text, the directory at 80, the image at 128.
  const std::string text = "#BINDIR(80      #BINDIR)#DEC(.#DEC)#ENU(E#ENU)#SOL(S#SOL)#RS1(1#RS1)#RS2(2#RS2)";
  ASSERT_EQ(text.size(), 79u);
  // Positions are 1-based: the text fills bytes 1 to 79, the directory starts at 80, and the image
  // at 80 + 48 = 128.
  const std::string doc = text + "a.jpg" + std::string(27, ' ') + "128     1000    " + AllBytes(1000);
  ASSERT_EQ(doc.size(), 1127u);

  const ReadResult r = ReadResultDocument(doc);
  ASSERT_EQ(r.error, ReadError::None);
  EXPECT_EQ(r.sections, OneLetterSections());
  ASSERT_EQ(r.images.size(), 1u);
  EXPECT_EQ(r.images[0].name, "a.jpg");
  EXPECT_EQ(r.images[0].bytes, AllBytes(1000));
}

// Without images the header still takes its 24 bytes but holds "00000000" rather than a position,
// and nothing follows the last section.
TEST_F(ResultDocumentTest, DocumentWithoutImagesKeepsTheEmptyHeaderAndEndsWithTheLastSection) {
  std::string bytes;
  ASSERT_EQ(BuildResultDocument(OneLetterSections(), folders_, bytes).error, SaveError::None);
  EXPECT_EQ(bytes, "#BINDIR(00000000#BINDIR)#DEC(.#DEC)#ENU(E#ENU)#SOL(S#SOL)#RS1(1#RS1)#RS2(2#RS2)");
  const ReadResult r = ReadResultDocument(bytes);
  EXPECT_EQ(r.error, ReadError::None);
  EXPECT_TRUE(r.images.empty());
}

// Covers a comma decimal, the &LF and &. mark-up, a byte above 127 and a CR LF. It also pulls
// images from both folders: diagram.jpg from scratch and logo.png from program images.
TEST_F(ResultDocumentTest, SavedDocumentReadsBackWithTheSameSectionsAndImagesByteForByte) {
  ResultSections s;
  s.SimboloDecimal = ",";
  s.StatementText = "#IMG('diagram.jpg'DXmm=130:DYmm=130:#IMG)&LFStatement with &. and \xE9";
  s.SolutionText = "Answer &LF#IMG('logo.png'DXmm=20:DYmm=20:#IMG)";
  s.ResolutionTexts = {"Level 1 &LF#IMG('diagram.jpg'DXmm=100:DYmm=100:#IMG)", "Level 2\r\n"};
  // Image bytes that hold the section markers themselves must not confuse the reader.
  const std::string diagram = AllBytes(3000) + "#RS2)#BINDIR(#ENU(";
  const std::string logo = AllBytes(77);
  PutImage(folders_.scratch, "diagram.jpg", diagram);
  PutImage(folders_.programImages, "logo.png", logo);

  const std::string path = root_ + "/saved.rep";
  ASSERT_EQ(WriteResultDocument(path, s, folders_).error, SaveError::None);
  const ReadResult r = ReadResultDocument(*plat::ReadTextFile(path));
  ASSERT_EQ(r.error, ReadError::None);
  EXPECT_EQ(r.sections, s);
  ASSERT_EQ(r.images.size(), 2u);  // diagram.jpg named twice, embedded once
  // Images come in order of first mention: the statement names diagram.jpg before the solution
  // names logo.png.
  EXPECT_EQ(r.images[0].name, "diagram.jpg");
  EXPECT_EQ(r.images[0].bytes, diagram);
  EXPECT_EQ(r.images[1].name, "logo.png");
  EXPECT_EQ(r.images[1].bytes, logo);
}

// Designer output has no #BINDIR header and CR LF pairs between sections. The reader still finds
// each section, leaves the image construct in the text and returns no images, since none is
// embedded.
TEST_F(ResultDocumentTest, DesignerDocumentWithLineBreaksBetweenSectionsAndNoHeaderLoads) {
  const std::string doc =
      "#DEC(,#DEC)\r\n\r\n#ENU(z&.F = 0&.45#IMG('stgr_temp123456.jpg'DXmm=130:DYmm=130:#IMG)#ENU)\r\n\r\n"
      "#SOL(Answer#SOL)\r\n\r\n#RS1(One#RS1)\r\n\r\n#RS2(Two#RS2)";
  const ReadResult r = ReadResultDocument(doc);
  ASSERT_EQ(r.error, ReadError::None);
  EXPECT_EQ(r.sections.SimboloDecimal, ",");
  EXPECT_EQ(r.sections.StatementText, "z&.F = 0&.45#IMG('stgr_temp123456.jpg'DXmm=130:DYmm=130:#IMG)");
  EXPECT_EQ(r.sections.SolutionText, "Answer");
  EXPECT_EQ(r.sections.ResolutionTexts[0], "One");
  EXPECT_EQ(r.sections.ResolutionTexts[1], "Two");
  EXPECT_TRUE(r.images.empty());
}

TEST_F(ResultDocumentTest, DecimalSymbolIsACommaOnlyWhenTheDocumentSaysSo) {
  // Every case uses the same four empty sections, so only the decimal prefix changes. An unknown
  // symbol, a missing section and an unclosed "#DEC(" each give "." without an error.
  const std::string sections = "#ENU(#ENU)#SOL(#SOL)#RS1(#RS1)#RS2(#RS2)";
  const struct {
    std::string prefix;
    std::string symbol;
  } cases[] = {{"#DEC(,#DEC)", ","}, {"#DEC(.#DEC)", "."}, {"#DEC(;#DEC)", "."}, {"", "."}, {"#DEC(", "."}};
  for (const auto& c : cases) {
    const ReadResult r = ReadResultDocument(c.prefix + sections);
    ASSERT_EQ(r.error, ReadError::None) << c.prefix;
    EXPECT_EQ(r.sections.SimboloDecimal, c.symbol) << c.prefix;
  }
}

TEST(ResultDocumentPath, OnlyRexAndRepWithoutRegardToCase) {
  // Trailing blanks after the extension are accepted, and only the last extension counts, so
  // "a.rep.txt" is refused.
  for (const char* ok : {"a.rex", "a.rep", "/x/y/Doc.Rex", "B.REP", "blank after.rex  "}) {
    EXPECT_TRUE(IsResultDocumentPath(ok)) << ok;
  }
  for (const char* no : {"a.txt", "rex", "a.rexx", "a.re", "", "a.rep.txt"}) EXPECT_FALSE(IsResultDocumentPath(no)) << no;
}

TEST(ResultDocumentNumbers, FieldsReadTheirLeadingNumberAndWriteEightCharacters) {
  const struct {
    const char* field;
    long long value;
  } cases[] = {{"128     ", 128}, {"00000000", 0}, {"        ", 0}, {"", 0}, {"abc", 0},
               {"  80    ", 80}, {"1 2     ", 12}, {"12x34   ", 12}, {"-5      ", -5}, {"99999999", 99999999}};
  for (const auto& c : cases) EXPECT_EQ(ReadNumberField(c.field), c.value) << '"' << c.field << '"';
  // Writing pads the number on the right with blanks to 8 characters; eight digits fill the field
  // exactly.
  EXPECT_EQ(NumberField(80), "80      ");
  EXPECT_EQ(NumberField(12345678), "12345678");
}

// Damaged and hostile documents: each is refused as a whole, with nothing taken from it.
TEST_F(ResultDocumentTest, DamagedDocumentsAreRefusedWhole) {
  // The good document embeds one 1000-byte image, so it ends with one 48-byte entry and the image
  // bytes; each case below alters one part of it.
  std::string good;
  ResultSections s = OneLetterSections();
  s.StatementText = "E#IMG('a.jpg'#IMG)";
  PutImage(folders_.scratch, "a.jpg", AllBytes(1000));
  ASSERT_EQ(BuildResultDocument(s, folders_, good).error, SaveError::None);
  const std::size_t dir = good.size() - 1000 - 48;  // 0-based start of the directory

  // Keeps the first 8 bytes ("#BINDIR(") and replaces the 8-character position field at bytes 8 to
  // 15.
  const auto withHeader = [&](const std::string& field) { return "#BINDIR(" + field + good.substr(16); };
  const auto withEntry = [&](const std::string& entry) { return good.substr(0, dir) + entry + good.substr(dir + 48); };
  const auto entry = [&](const std::string& name, long long pos, long long len) {
    std::string n = name;
    n.resize(32, ' ');
    return n + NumberField(pos) + NumberField(len);
  };
  // dir is 0-based, so the directory's 1-based position is dir + 1, and the image data begins 48
  // bytes later at dir + 49.
  const long long dataStart = static_cast<long long>(dir) + 49;

  const struct {
    const char* what;
    std::string bytes;
    ReadError error;
  } cases[] = {
      {"cut inside the last section", good.substr(0, dir - 3), ReadError::NotAResultDocument},
      {"cut inside the directory", good.substr(0, dir + 20), ReadError::DamagedImageDirectory},
      {"cut inside the image", good.substr(0, good.size() - 1), ReadError::DamagedImage},
      {"no answer's end", "#DEC(.#DEC)#ENU(E#ENU)#SOL(S#RS1(1#RS1)#RS2(2#RS2)", ReadError::NotAResultDocument},
      {"empty file", "", ReadError::NotAResultDocument},
      {"directory past the end", withHeader(NumberField(static_cast<long long>(good.size()) + 5)),
       ReadError::DamagedImageDirectory},
      {"directory at the largest position", withHeader("99999999"), ReadError::DamagedImageDirectory},
      {"directory inside the sections", withHeader(NumberField(30)), ReadError::DamagedImageDirectory},
      {"negative directory", withHeader("-80     "), ReadError::DamagedImageDirectory},
      {"image data before the directory", withEntry(entry("a.jpg", 10, 1000)), ReadError::DamagedImageDirectory},
      {"image data past the end", withEntry(entry("a.jpg", 99999999, 1000)), ReadError::DamagedImageDirectory},
      {"absurd image length", withEntry(entry("a.jpg", dataStart, 99999999)), ReadError::DamagedImage},
      {"negative image length", withEntry(entry("a.jpg", dataStart, -1)), ReadError::DamagedImage},
      {"name climbing out", withEntry(entry("../a.jpg", dataStart, 1000)), ReadError::UnsafeImageName},
      {"name with a folder", withEntry(entry("sub/a.jpg", dataStart, 1000)), ReadError::UnsafeImageName},
      {"name with a backslash", withEntry(entry("..\\a.jpg", dataStart, 1000)), ReadError::UnsafeImageName},
      {"absolute name", withEntry(entry("/tmp/a.jpg", dataStart, 1000)), ReadError::UnsafeImageName},
      {"name of dots", withEntry(entry("..", dataStart, 1000)), ReadError::UnsafeImageName},
      {"empty name", withEntry(entry("", dataStart, 1000)), ReadError::UnsafeImageName},
      {"name with a control character", withEntry(entry("a\n.jpg", dataStart, 1000)), ReadError::UnsafeImageName},
  };
  // Beyond the error, each refused document must yield no images and default sections, so no part
  // of a damaged file is used.
  for (const auto& c : cases) {
    const ReadResult r = ReadResultDocument(c.bytes);
    EXPECT_EQ(r.error, c.error) << c.what;
    EXPECT_TRUE(r.images.empty()) << c.what;
    EXPECT_EQ(r.sections, ResultSections()) << c.what;
  }
}

// Every file already there stays as it was; each image the document carries is shown and
// saved from a file that holds its own bytes: the file of its name when that is the very
// picture, else a file of a name of its own beside it.
TEST_F(ResultDocumentTest, ExtractionKeepsFilesThatAreThereAndSavesEachImageFromItsOwnBytes) {
  const std::string& scratch = folders_.scratch;
  // older and newer differ in length, while "older picture" and "newer picture" are both 13 bytes;
  // the reuse decision therefore cannot rest on file size alone.
  const std::string older(86, 'o'), newer = AllBytes(2900);
  PutImage(folders_.programImages, "Shipped.PNG", "shipped");
  PutImage(scratch, "already.jpg", "already");
  PutImage(scratch, "other.jpg", "older picture");
  PutImage(scratch, "stgr_temp145882.jpg", older);
  const std::vector<EmbeddedImage> images = {
      {"new.jpg", "new"},           {"shipped.png", "embedded"},        {"ALREADY.JPG", "already"},
      {"other.jpg", "newer picture"}, {"stgr_temp145882.jpg", newer},   {"NEW.JPG", "a twin"},
      {"../escape.jpg", "x"},       {"/abs.jpg", "x"}};
  CarriedPictures carried;
  // Only the unsafe names come back as failures, in their input order. The case twin NEW.JPG is
  // not a failure; the first spelling wins.
  const std::vector<std::string> failed = ExtractImages(images, folders_, carried);
  EXPECT_EQ(failed, (std::vector<std::string>{"../escape.jpg", "/abs.jpg"}));

  const struct {
    std::string upper, bytes;
    // For names of its own, only the prefix and the ".jpg" ending are checked, because the
    // characters between them are not fixed.
    const char* file;  // the file of its name, or the start of a name of its own
    bool ownName;
  } cases[] = {
      {"NEW.JPG", "new", "new.jpg", true},  // the first of names that differ only in case
      {"ALREADY.JPG", "already", "already.jpg", true},
      {"OTHER.JPG", "newer picture", "other-", false},  // as long as the file there, other bytes
      {"STGR_TEMP145882.JPG", newer, "stgr_temp145882-", false},
  };
  for (const auto& c : cases) {
    // carried is keyed by the upper-case name, which is why names differing only in case share one
    // entry.
    ASSERT_EQ(carried.count(c.upper), 1u) << c.upper;
    const fs::path file = carried.at(c.upper);
    EXPECT_EQ(file.parent_path(), fs::path(scratch)) << c.upper;
    const std::string name = file.filename().string();
    EXPECT_TRUE(c.ownName ? name == c.file : name.starts_with(c.file) && name.ends_with(".jpg")) << name;
    EXPECT_EQ(*plat::ReadTextFile(file.string()), c.bytes) << c.upper;
  }
  // shipped.png gets no entry, because Shipped.PNG in the program images folder matches it
  // regardless of case.
  EXPECT_EQ(carried.size(), std::size(cases)) << "img/ shows its own; unsafe names are not written";
  EXPECT_EQ(*plat::ReadTextFile(folders_.programImages + "/Shipped.PNG"), "shipped");
  EXPECT_EQ(*plat::ReadTextFile(scratch + "/other.jpg"), "older picture");
  EXPECT_EQ(*plat::ReadTextFile(scratch + "/stgr_temp145882.jpg"), older);
  // Scratch now holds the three earlier files plus new.jpg and the two files of their own names;
  // neither the twin nor shipped.png was written there.
  EXPECT_EQ(FilesIn(scratch), 6u);
  EXPECT_FALSE(fs::exists(root_ + "/escape.jpg"));
  EXPECT_FALSE(fs::exists("/abs.jpg"));

  // Saved again, the document carries its own pictures under the names its mark-up gives them.
  ResultSections s = OneLetterSections();
  for (const char* name : {"new.jpg", "shipped.png", "ALREADY.JPG", "other.jpg", "stgr_temp145882.jpg"}) {
    s.ResolutionTexts[1] += std::string("#IMG('") + name + "'DXmm=10:DYmm=10:#IMG)";
  }
  // With the carried map set, a carried picture is taken from its own file even when a file of the
  // same name holds other bytes. So other.jpg is saved as "newer picture", not "older picture".
  ImageFolders withCarried = folders_;
  withCarried.carried = &carried;
  std::string bytes;
  ASSERT_EQ(BuildResultDocument(s, withCarried, bytes).error, SaveError::None);
  const ReadResult back = ReadResultDocument(bytes);
  ASSERT_EQ(back.error, ReadError::None);
  std::vector<std::pair<std::string, std::string>> saved;
  for (const EmbeddedImage& image : back.images) saved.emplace_back(image.name, image.bytes);
  // shipped.png is saved with the program folder's bytes, "shipped", not with the "embedded" bytes
  // it was extracted from; the names keep the spelling the mark-up gives them.
  EXPECT_EQ(saved, (std::vector<std::pair<std::string, std::string>>{{"new.jpg", "new"},
                                                                     {"shipped.png", "shipped"},
                                                                     {"ALREADY.JPG", "already"},
                                                                     {"other.jpg", "newer picture"},
                                                                     {"stgr_temp145882.jpg", newer}}));
}

// A viewer open for days keeps what its document shows from the scratch folder whatever
// designers start meanwhile: the document when it lies there and the images it carries or
// names, unless img/ has them. The rest goes as it always did, and all of it once let go of.
TEST_F(ResultDocumentTest, WhatTheDocumentShowsFromTheScratchFolderIsHeldFromTheCleanUp) {
  const std::string& scratch = folders_.scratch;
  PutImage(folders_.programImages, "shipped.jpg", "img/'s");
  for (const char* name : {"restemp7.rex", "restemp8.rex", "restemp9.rex", "named.jpg", "Named.jpg", "carried.jpg",
                           "carried-k3x9qd.jpg", "shipped.jpg", "unnamed.jpg"}) {
    PutImage(scratch, name, "x");
  }
  // The carried picture's own bytes, beside another picture of its name.
  const CarriedPictures carried = {{"CARRIED.JPG", scratch + "/carried-k3x9qd.jpg"}};
  // Only the carried picture's own file, carried-k3x9qd.jpg, appears in the map; carried.jpg is
  // held because the document carries an image of that name.
  folders_.carried = &carried;
  // The link lets restemp9.rex be named by a path outside scratch that still resolves into it.
  fs::create_directory_symlink(scratch, root_ + "/linked");
  fs::create_directories(root_ + "/elsewhere");
  ReadResult document;
  // Both named.jpg and Named.jpg survive below, so a name in the mark-up holds every scratch file
  // matching it regardless of case. SHIPPED.JPG holds nothing, because the program folder has
  // shipped.jpg.
  document.sections.StatementText = "#IMG('named.jpg'DXmm=10:#IMG) #IMG('SHIPPED.JPG'#IMG)";
  document.images = {{"carried.jpg", "x"}};
  // Two days old, as after a weekend.
  const auto ageAll = [&] {
    // Every file is backdated, the claim's own file included, so what survives is kept by the
    // claim and not by being new.
    for (const auto& e : fs::directory_iterator(scratch)) {
      fs::last_write_time(e.path(), fs::file_time_type::clock::now() - std::chrono::hours(48));
    }
  };
  const auto left = [&] {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(scratch)) names.insert(e.path().filename().string());
    return names;
  };
  {
    plat::ScratchClaim claim;
    HoldShownScratchFiles(scratch + "/restemp7.rex", document, folders_, claim);
    HoldShownScratchFiles(root_ + "/linked/restemp9.rex", ReadResult(), folders_, claim);
    // This document lies outside scratch, so restemp8.rex in scratch is not held and is removed.
    HoldShownScratchFiles(root_ + "/elsewhere/restemp8.rex", ReadResult(), folders_, claim);
    ageAll();
    plat::RemoveStaleScratchFiles(root_);  // a designer's start
    std::set<std::string> kept = left();
    // The claim itself appears as exactly one scratch file starting with "stgr_run"; it is set
    // aside before the remaining names are compared.
    EXPECT_EQ(std::erase_if(kept, [](const std::string& n) { return n.starts_with("stgr_run"); }), 1u) << "the claim";
    EXPECT_EQ(kept, (std::set<std::string>{"Named.jpg", "carried-k3x9qd.jpg", "carried.jpg", "named.jpg",
                                           "restemp7.rex", "restemp9.rex"}));
  }
  // Once the claim is destroyed, its holds go with it, and the same cleanup removes every file in
  // scratch.
  ageAll();
  plat::RemoveStaleScratchFiles(root_);
  EXPECT_EQ(left(), std::set<std::string>());
  // The cleanup leaves the program images folder untouched.
  EXPECT_EQ(FilesIn(folders_.programImages), 1u);
}

TEST(ResultDocumentImages, NamesAreCollectedOnceEachInOrderOfFirstAppearance) {
  const struct {
    const char* what;
    std::string text;
    bool ok;
    std::vector<std::string> names;
  } cases[] = {
      {"one", "#ENU(#IMG('a.jpg'DXmm=1:#IMG)#ENU)", true, {"a.jpg"}},
      {"at the very start of the statement",
       AssembleSections({".", "#IMG('first.jpg'#IMG) text", "", {"", ""}}), true, {"first.jpg"}},
      {"repeated", "#IMG('a.jpg'#IMG) #IMG('b.jpg'#IMG) #img('a.jpg'#img)", true, {"a.jpg", "b.jpg"}},
      {"differing in case", "#IMG('a.jpg'#IMG)#IMG('A.JPG'#IMG)", true, {"a.jpg", "A.JPG"}},
      {"no closing", "#IMG('a.jpg' and nothing more", false, {}},
      {"no apostrophes", "#IMG(a.jpg#IMG)", false, {}},
      {"one apostrophe", "#IMG('a.jpg#IMG)", false, {}},
      {"none", "plain text", true, {}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> names;
    // A false result means the text has a malformed construct; the names are then not checked.
    EXPECT_EQ(CollectImageNames(c.text, names), c.ok) << c.what;
    if (c.ok) {
      EXPECT_EQ(names, c.names) << c.what;
    }
  }
}

// Each refusal happens before the file is opened, so the old content must survive every case.
TEST_F(ResultDocumentTest, SaveStopsBeforeWritingWhenAnImageIsMissingOrUnreadable) {
  const std::string path = root_ + "/kept.rep";
  ASSERT_TRUE(plat::WriteTextFile(path, "the old document"));
  const struct {
    const char* what;
    std::string statement;
    SaveError error;
  } cases[] = {
      {"missing", "#IMG('nowhere.jpg'#IMG)", SaveError::MissingImage},
      {"outside the folders", "#IMG('../kept.rep'#IMG)", SaveError::MissingImage},
      {"malformed", "#IMG('nowhere.jpg", SaveError::BadImageConstruct},
  };
  for (const auto& c : cases) {
    ResultSections s = OneLetterSections();
    s.StatementText = c.statement;
    const SaveResult r = WriteResultDocument(path, s, folders_);
    EXPECT_EQ(r.error, c.error) << c.what;
    EXPECT_EQ(*plat::ReadTextFile(path), "the old document") << c.what;
  }
  const SaveResult missing = WriteResultDocument(path, {".", "#IMG('nowhere.jpg'#IMG)", "", {"", ""}}, folders_);
  // detail carries the missing image's name as written in the mark-up.
  EXPECT_EQ(missing.detail, "nowhere.jpg");
}

TEST_F(ResultDocumentTest, FailedWriteLeavesTheOldDocumentAndNoPartialFile) {
  const SaveResult r = WriteResultDocument(root_ + "/no-such-folder/doc.rep", OneLetterSections(), folders_);
  EXPECT_EQ(r.error, SaveError::WriteFailed);
  // fileError.number holds the nonzero error from the failed open.
  EXPECT_NE(r.fileError.number, 0);
  // The writer does not create a missing parent folder.
  EXPECT_FALSE(fs::exists(root_ + "/no-such-folder"));
}

TEST_F(ResultDocumentTest, LongImageNameIsStoredUnderItsFirst32Characters) {
  // The name is 44 characters long, so it cannot fit in the 32-character name field.
  const std::string longName = std::string(40, 'n') + ".jpg";
  PutImage(folders_.scratch, longName, "img");
  ResultSections s = OneLetterSections();
  s.StatementText = "#IMG('" + longName + "'#IMG)";
  std::string bytes;
  ASSERT_EQ(BuildResultDocument(s, folders_, bytes).error, SaveError::None);
  const ReadResult r = ReadResultDocument(bytes);
  ASSERT_EQ(r.images.size(), 1u);
  // Only the first 32 characters are stored, which drops ".jpg" entirely; the bytes still read
  // back unchanged.
  EXPECT_EQ(r.images[0].name, std::string(32, 'n'));
  EXPECT_EQ(r.images[0].bytes, "img");
}

}  // namespace
}  // namespace stagora::viewer
