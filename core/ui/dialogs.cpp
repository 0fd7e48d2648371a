/*
 * Shows message boxes and a text prompt, or answers them from a prepared list of replies without
 * opening a window. The message functions all pass through ask, while InputQuery handles text
 * entry; both look first at one shared script state, which holds the on switch, the replies still
 * to give and a record of each box shown. While a script is on, replies are used up in order, and
 * a question that finds none left throws ScriptError instead of waiting for a user.
 */
#include "dialogs.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include <array>

namespace {

struct ScriptState {
    bool on = false;
    QList<Dialogs::Reply> answers;
    QList<Dialogs::Record> shown;
};

// The state is built on first use and shared by every caller, so a script set in one place governs
// the boxes opened anywhere in the program.
ScriptState &state()
{
    static ScriptState s;
    return s;
}

// The order in which ask adds buttons, and in which the fallback searches pick one. A button
// missing from this list would not appear in a box.
constexpr std::array<Dialogs::Answer, 11> kOrder = {Dialogs::Yes, Dialogs::No, Dialogs::Ok, Dialogs::Cancel,
                                                    Dialogs::Abort, Dialogs::Retry, Dialogs::Ignore, Dialogs::All,
                                                    Dialogs::NoToAll, Dialogs::YesToAll, Dialogs::Close};

QString kindName(Dialogs::Kind k)
{
    switch (k) {
    case Dialogs::Kind::Confirmation: return QStringLiteral("confirmação");
    case Dialogs::Kind::Information: return QStringLiteral("informação");
    case Dialogs::Kind::Warning: return QStringLiteral("aviso");
    case Dialogs::Kind::Error: return QStringLiteral("erro");
    case Dialogs::Kind::Input: return QStringLiteral("entrada de texto");
    }
    return {};
}

// Picks what closing the box without a choice means, the least committing button first: Yes and No
// give No, and adding Cancel gives Cancel. Abort, Retry and Ignore contain none of the preferred
// four, so the search through kOrder gives Abort.
Dialogs::Answer escapeAnswer(Dialogs::Buttons b)
{
    for (Dialogs::Answer a : {Dialogs::Cancel, Dialogs::No, Dialogs::Ok, Dialogs::Close})
        if (b & a)
            return a;
    for (Dialogs::Answer a : kOrder)
        if (b & a)
            return a;
    return Dialogs::Ok;
}

// the button Enter presses: the default one, else the first the box has
Dialogs::Answer enterAnswer(Dialogs::Buttons b, Dialogs::Answer padrao)
{
    // A default the box does not have is passed over: Yes and No with a default of Cancel give
    // Yes.
    if (padrao != Dialogs::NoAnswer && (b & padrao))
        return padrao;
    for (Dialogs::Answer a : kOrder)
        if (b & a)
            return a;
    return Dialogs::Ok;
}

// An open modal dialog comes before the active window, so that a box raised from it belongs to
// that dialog. The result may be null, and the box then has no parent.
QWidget *boxParent()
{
    if (QWidget *w = QApplication::activeModalWidget())
        return w;
    return QApplication::activeWindow();
}

QMessageBox::Icon iconOf(Dialogs::Kind k)
{
    switch (k) {
    case Dialogs::Kind::Confirmation: return QMessageBox::Question;
    case Dialogs::Kind::Information: return QMessageBox::Information;
    case Dialogs::Kind::Warning: return QMessageBox::Warning;
    case Dialogs::Kind::Error: return QMessageBox::Critical;
    case Dialogs::Kind::Input: return QMessageBox::NoIcon;
    }
    return QMessageBox::NoIcon;
}

// Qt arranges buttons by role according to the platform's habits, so their order on screen can
// differ from kOrder. The role does not decide the answer; ask compares the clicked button itself.
QMessageBox::ButtonRole roleOf(Dialogs::Answer a)
{
    switch (a) {
    case Dialogs::Ok: return QMessageBox::AcceptRole;
    case Dialogs::Yes: case Dialogs::YesToAll: case Dialogs::All: return QMessageBox::YesRole;
    case Dialogs::No: case Dialogs::NoToAll: return QMessageBox::NoRole;
    case Dialogs::Cancel: case Dialogs::Abort: case Dialogs::Close: return QMessageBox::RejectRole;
    default: return QMessageBox::ActionRole;
    }
}

} // namespace

// The ampersand marks the letter that works as the button's keyboard shortcut.
QString Dialogs::buttonText(Answer a)
{
    switch (a) {
    case Ok: return QStringLiteral("OK");
    case Cancel: return QStringLiteral("Cancelar");
    case Yes: return QStringLiteral("&Sim");
    case No: return QStringLiteral("&Não");
    case Abort: return QStringLiteral("&Abortar");
    case Retry: return QStringLiteral("&Repetir");
    case Ignore: return QStringLiteral("&Ignorar");
    case All: return QStringLiteral("&Todos");
    case NoToAll: return QStringLiteral("N&ão para todos");
    case YesToAll: return QStringLiteral("Sim para &todos");
    case Close: return QStringLiteral("&Fechar");
    case NoAnswer: break;
    }
    return {};
}

QString Dialogs::defaultTitle(Kind k)
{
    switch (k) {
    case Kind::Confirmation: return QStringLiteral("Confirmação");
    case Kind::Information: return QStringLiteral("Informação");
    case Kind::Warning: return QStringLiteral("Aviso");
    case Kind::Error: return QStringLiteral("Erro");
    case Kind::Input: return QString();
    }
    return {};
}

QString Dialogs::lineBreaks(const QString &text)
{
    QString s = text;
    // The pair must go first: replacing lone CRs before it would turn one CR LF into two line
    // breaks.
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}

// The one path for message boxes. An empty title becomes the kind's default, and no buttons at all
// becomes a single OK, so the code below can count on having a button.
Dialogs::Answer Dialogs::ask(Kind kind, const QString &title, const QString &text, Buttons buttons, Answer defaultButton)
{
    const QString t = title.isEmpty() ? defaultTitle(kind) : title;
    const QString msg = lineBreaks(text);
    if (buttons == 0)
        buttons = Ok;

    ScriptState &s = state();
    if (s.on) {
        // Recorded before a reply is looked for, so a box that ends in ScriptError is still listed
        // among those shown. The OK entered here is replaced once a reply is accepted.
        s.shown.push_back(Record{kind, t, msg, Ok, QString()});
        // A box with only OK uses up no reply: an Information followed by a Confirm needs just one
        // answer in the script.
        if (buttons == Ok) // nothing to ask
            return Ok;
        if (s.answers.isEmpty())
            throw ScriptError(QStringLiteral("Roteiro de respostas esgotado na caixa de %1 \"%2\"").arg(kindName(kind), msg).toStdString());
        Reply r = s.answers.takeFirst();
        // Escape and Enter stand for keys, not buttons, and are turned into the button that key
        // would press before the check below.
        if (r.answer == Escape)
            r.answer = escapeAnswer(buttons);
        if (r.answer == Enter)
            r.answer = enterAnswer(buttons, defaultButton);
        if (!(buttons & r.answer))
            throw ScriptError(QStringLiteral("A resposta \"%1\" não é um botão da caixa de %2 \"%3\"")
                                  .arg(buttonText(r.answer), kindName(kind), msg).toStdString());
        s.shown.last().answer = r.answer;
        return r.answer;
    }

    QMessageBox box(iconOf(kind), t, msg, QMessageBox::NoButton, boxParent());
    QList<QPair<QAbstractButton *, Answer>> made;
    for (Answer a : kOrder) {
        if (!(buttons & a))
            continue;
        QPushButton *b = box.addButton(buttonText(a), roleOf(a));
        made.push_back({b, a});
        if (a == defaultButton)
            box.setDefaultButton(b);
    }
    const Answer esc = escapeAnswer(buttons);
    // The escape button is set explicitly so that the Esc key in a real box gives the same answer
    // as a scripted Escape.
    for (const auto &m : made)
        if (m.second == esc)
            box.setEscapeButton(m.first);
    box.exec();
    for (const auto &m : made)
        if (box.clickedButton() == m.first)
            return m.second;
    // Reached when no button of the list was clicked; it counts as escaping.
    return esc;
}

bool Dialogs::Confirm(const QString &text, const QString &title, Answer defaultButton)
{
    // Only Yes gives true; escaping the box counts as No.
    return ask(Kind::Confirmation, title, text, Yes | No, defaultButton) == Yes;
}

Dialogs::Answer Dialogs::Question(Kind kind, const QString &text, Buttons buttons, Answer defaultButton, const QString &title)
{
    return ask(kind, title, text, buttons, defaultButton);
}

void Dialogs::Information(const QString &text, const QString &title) { ask(Kind::Information, title, text, Ok, Ok); }
void Dialogs::Warning(const QString &text, const QString &title) { ask(Kind::Warning, title, text, Ok, Ok); }
void Dialogs::Error(const QString &text, const QString &title) { ask(Kind::Error, title, text, Ok, Ok); }

// Returns true when the text was accepted. On cancelling, value keeps what the caller put in it.
// Unlike a message box with only OK, a scripted prompt always takes a reply.
bool Dialogs::InputQuery(const QString &title, const QString &prompt, QString &value, bool password)
{
    const QString msg = lineBreaks(prompt);
    ScriptState &s = state();
    if (s.on) {
        s.shown.push_back(Record{Kind::Input, title, msg, Ok, QString()});
        if (s.answers.isEmpty())
            throw ScriptError(QStringLiteral("Roteiro de respostas esgotado na caixa de entrada de texto \"%1\"").arg(msg).toStdString());
        Reply r = s.answers.takeFirst();
        if (r.answer == Escape)
            r.answer = Cancel;
        if (r.answer != Ok && r.answer != Cancel)
            throw ScriptError(QStringLiteral("A resposta \"%1\" não é um botão da caixa de entrada de texto \"%2\"")
                                  .arg(buttonText(r.answer), msg).toStdString());
        s.shown.last().answer = r.answer;
        if (r.answer == Cancel)
            return false;
        // A reply without text accepts the prompt as prefilled, leaving value unchanged.
        if (r.hasText)
            value = r.text;
        s.shown.last().typed = value;
        return true;
    }

    QInputDialog dlg(boxParent());
    dlg.setWindowTitle(title);
    dlg.setLabelText(msg);
    dlg.setTextValue(value);
    dlg.setTextEchoMode(password ? QLineEdit::Password : QLineEdit::Normal);
    dlg.setOkButtonText(buttonText(Ok));
    dlg.setCancelButtonText(buttonText(Cancel));
    if (dlg.exec() != QDialog::Accepted)
        return false;
    value = dlg.textValue();
    return true;
}

QString Dialogs::InputBox(const QString &title, const QString &prompt, const QString &defaultValue)
{
    QString v = defaultValue;
    // Cancelling and accepting the default unchanged give the same result; a caller that must tell
    // them apart needs InputQuery.
    return InputQuery(title, prompt, v) ? v : defaultValue;
}

void Dialogs::script(std::initializer_list<Reply> answers) { script(QList<Reply>(answers)); }

// Starts afresh: unused replies and the record of earlier boxes are dropped.
void Dialogs::script(const QList<Reply> &answers)
{
    ScriptState &s = state();
    s.on = true;
    s.answers = answers;
    s.shown.clear();
}

// Adds to the end of the queue and keeps the record of boxes already shown; it also turns
// scripting on if it was off.
void Dialogs::addAnswers(std::initializer_list<Reply> answers)
{
    ScriptState &s = state();
    s.on = true;
    for (const Reply &r : answers)
        s.answers.push_back(r);
}

bool Dialogs::scripted() { return state().on; }
const QList<Dialogs::Record> &Dialogs::shown() { return state().shown; }

QStringList Dialogs::shownTexts()
{
    QStringList out;
    for (const Record &r : state().shown)
        out << r.text;
    return out;
}

// A number above zero after a run means fewer questions were asked than the script foresaw.
int Dialogs::remainingAnswers() { return int(state().answers.size()); }

void Dialogs::reset()
{
    ScriptState &s = state();
    s.on = false;
    s.answers.clear();
    s.shown.clear();
}

// The earlier state is read in the initialiser, before script() turns scripting on; read
// afterwards it would always be true.
Dialogs::Script::Script(std::initializer_list<Reply> answers) : wasScripted_(Dialogs::scripted())
{
    Dialogs::script(answers);
}

Dialogs::Script::~Script()
{
    // Only the outermost Script turns scripting off. One created while scripting was already on
    // leaves it on, with the queue and the record as they stand.
    if (!wasScripted_)
        Dialogs::reset();
}
