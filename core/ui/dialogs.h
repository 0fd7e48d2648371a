// Every message box, confirmation and input box of the program goes through
// Dialogs: one look (Portuguese buttons, the box's icon) and one seam for the
// tests, which install a script of answers and read back every box shown.
//
// In a quoted message a carriage return ("\r", also "\r\n") is a line break;
// the texts are normalised to "\n" before they are shown or recorded.
//
// Scripted mode (Dialogs::script, or a Dialogs::Script guard): no window is
// shown. A box that asks (confirmation, question, input) takes the next
// answer of the script; a box with only "OK" (information, warning, error)
// takes none. Every box is recorded in Dialogs::shown(). A box that asks when
// the script is used up, or gets an answer that is not one of its buttons,
// throws Dialogs::ScriptError, so a test fails instead of hanging.
#pragma once
#pragma GCC visibility push(default)

#include <QList>
#include <QString>

#include <initializer_list>
#include <stdexcept>

class QWidget;

class Dialogs
{
public:
    // the buttons of a box, and the answers (one bit each)
    enum Answer : unsigned {
        NoAnswer = 0,
        Ok = 0x1,
        Cancel = 0x2,
        Yes = 0x4,
        No = 0x8,
        Abort = 0x10,
        Retry = 0x20,
        Ignore = 0x40,
        All = 0x80,
        NoToAll = 0x100,
        YesToAll = 0x200,
        Close = 0x400,
        // scripted only: the answer Esc gives the box (Cancel of an input box)
        Escape = 0x800,
        // scripted only: the answer Enter gives the box (its default button)
        Enter = 0x1000,
    };
    using Buttons = unsigned;

    enum class Kind { Confirmation, Information, Warning, Error, Input };

    // Yes/No confirmation; true on "&Sim"
    static bool Confirm(const QString &text, const QString &title = QString(), Answer defaultButton = Yes);
    // any set of buttons, answering the one chosen (Esc: Cancel, No or Ok,
    // the first of them the box has)
    static Answer Question(Kind kind, const QString &text, Buttons buttons, Answer defaultButton = NoAnswer,
                           const QString &title = QString());
    static void Information(const QString &text, const QString &title = QString());
    static void Warning(const QString &text, const QString &title = QString());
    static void Error(const QString &text, const QString &title = QString());
    // an input box: `value` is the starting text and receives the typed one;
    // false (value untouched) when the user cancels
    static bool InputQuery(const QString &title, const QString &prompt, QString &value, bool password = false);
    // the typed text, or `defaultValue` when cancelled
    static QString InputBox(const QString &title, const QString &prompt, const QString &defaultValue = QString());

    // the texts of the buttons and the default titles
    static QString buttonText(Answer a);
    static QString defaultTitle(Kind k);
    // "\r\n" and "\r" become "\n"
    static QString lineBreaks(const QString &text);

    // ---- scripted answers (tests)
    struct Reply {
        Reply(Answer a) : answer(a) {} // NOLINT: a plain answer
        Reply(Answer a, const QString &typed) : answer(a), text(typed), hasText(true) {}
        Answer answer;
        QString text;
        bool hasText = false;
    };
    // the answer of an input box: OK with this text
    static Reply Typed(const QString &text) { return Reply(Ok, text); }

    struct Record {
        Kind kind;
        QString title;
        QString text;        // the message, or the prompt of an input box
        Answer answer = Ok;  // what the box answered
        QString typed;       // what an input box answered
    };

    class ScriptError : public std::logic_error
    {
    public:
        using std::logic_error::logic_error;
    };

    // enters scripted mode with these answers (replacing any left) and clears
    // the record of boxes shown
    static void script(std::initializer_list<Reply> answers);
    static void script(const QList<Reply> &answers);
    // more answers at the end of the script
    static void addAnswers(std::initializer_list<Reply> answers);
    static bool scripted();
    static const QList<Record> &shown();
    static QStringList shownTexts();
    static int remainingAnswers();
    // back to real boxes; clears script and record
    static void reset();

    // scripted mode for one scope; restores the previous mode on exit
    class Script
    {
    public:
        Script(std::initializer_list<Reply> answers = {});
        ~Script();
        Script(const Script &) = delete;
        Script &operator=(const Script &) = delete;
        const QList<Record> &shown() const { return Dialogs::shown(); }
        int remaining() const { return Dialogs::remainingAnswers(); }

    private:
        bool wasScripted_;
    };

private:
    static Answer ask(Kind kind, const QString &title, const QString &text, Buttons buttons, Answer defaultButton);
};
#pragma GCC visibility pop
