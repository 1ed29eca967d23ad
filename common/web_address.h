// Opening a web address with the desktop, and the particle "de" / "d'" put in front of a
// component's name for the diagram's axis captions.
#pragma once

#include <functional>
#include <string>

namespace stagora {

// How a program shows a message that arrives from outside any command, such as the desktop's
// opener saying seconds after a click that no program opened an address: given the message,
// the program shows it as it shows its other such messages (once no dialog of its own is in
// the way; not at all once its window has gone).
using TellLater = std::function<void(std::function<void()> message)>;

// Hands target (a web page, a mail address or a file) to the desktop. failed runs at once when
// nothing can open it, or, when the desktop's opener finds out only later, through tellLater
// (not at all without one).
void OpenOrTellFailure(const std::string& target, const std::function<void()>& failed, const TellLater& tellLater);

// Hands the address (a web page, a mail address or a file) to the desktop. When nothing can
// open it, an exclamation message box shows noConnect (the caller's text from its language
// file, key "No_connect") and, on a second line, the address: at once, or through tellLater
// when the desktop finds out only later.
void AbrirURL(const std::string& address, const std::string& noConnect, const TellLater& tellLater = {});

// "de " & word, or "d'" & word before a vowel (accented ones included) and before "h" plus a
// vowel; "D" instead of "d" when upper. The word itself is not changed. Windows-1252.
std::string PrepDE(const std::string& word, bool upper);

}  // namespace stagora
