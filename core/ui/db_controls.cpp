#include "db_controls.h"
#include "edit_style.h"
#include "money_display.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QRegularExpressionValidator>
#include <QTextDocument>
#include <QTimer>

#include <algorithm>

namespace {

QString applyCase(CharCase c, const QString &s)
{
    switch (c) {
    case CharCase::UpperCase: return s.toUpper();
    case CharCase::LowerCase: return s.toLower();
    case CharCase::Normal: break;
    }
    return s;
}

constexpr const char *kAutoValidator = "erpAutoValidator";

bool dropped(QChar c, bool multiLine)
{
    if (multiLine && (c == QLatin1Char('\n') || c == QLatin1Char('\t')))
        return false;
    return c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

// a masked value typed halfway: a conversion error like any text that is
// not a value
std::exception_ptr incomplete(const QString &shown)
{
    return std::make_exception_ptr(ConvertError(QStringLiteral("'%1' is not a complete value").arg(shown)));
}

} // namespace

QString TypableText(const QString &text, bool multiLine)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const bool quebra = c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar::LineSeparator ||
                            c == QChar::ParagraphSeparator;
        if (multiLine && (c == QChar::LineSeparator || c == QChar::ParagraphSeparator)) {
            out += QLatin1Char('\n');
        } else if (!multiLine && (quebra || c == QLatin1Char('\t'))) {
            // a pasted tab or line break parts the words with one space (CR LF is one break)
            if (!(c == QLatin1Char('\n') && i > 0 && text.at(i - 1) == QLatin1Char('\r')))
                out += QLatin1Char(' ');
        } else if (!dropped(c, multiLine)) {
            out += c;
        }
    }
    return out;
}

QValidator::State TypableTextValidator::validate(QString &input, int &pos) const
{
    const QString kept = TypableText(input);
    if (kept.size() != input.size()) {
        pos = int(TypableText(input.left(pos)).size());
        input = kept;
    }
    return Acceptable;
}

namespace {
class PasteFilter : public QObject
{
public:
    explicit PasteFilter(QLineEdit *edit) : QObject(edit), edit_(edit) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != edit_ || event->type() != QEvent::KeyPress ||
            !static_cast<QKeyEvent *>(event)->matches(QKeySequence::Paste) || edit_->isReadOnly())
            return false;
        edit_->insert(TypableText(QApplication::clipboard()->text()));
        return true;
    }

private:
    QLineEdit *edit_;
};
} // namespace

void dropControlsOnPaste(QLineEdit *edit) { edit->installEventFilter(new PasteFilter(edit)); }

void acceptTypableTextOnly(QLineEdit *edit)
{
    edit->setValidator(new TypableTextValidator(edit));
    dropControlsOnPaste(edit);
}

void upperCaseAsTyped(QLineEdit *edit)
{
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString &t) {
        const QString capitais = t.toUpper();
        if (capitais == t)
            return;
        const int pos = edit->cursorPosition();
        edit->setText(capitais);
        edit->setCursorPosition(pos);
    });
}

// ---------------------------------------------------------------- DBEdit

DBEdit::DBEdit(QWidget *parent) : QLineEdit(parent), link_(this)
{
    dropControlsOnPaste(this);
    connect(&link_, &FieldDataLink::dataChanged, this, &DBEdit::refresh);
    connect(&link_, &FieldDataLink::stateChanged, this, &DBEdit::updateState);
    connect(this, &QLineEdit::textEdited, this, &DBEdit::onEdited);
    updateState();
}

DBEdit::DBEdit(const QString &name, DataSource *ds, const QString &field, QWidget *parent) : DBEdit(parent)
{
    setObjectName(name);
    link_.setFieldName(field);
    link_.setDataSource(ds);
}

void DBEdit::setCharCase(CharCase c)
{
    case_ = c;
    refresh();
}

void DBEdit::setMaxLength(int n)
{
    maxLength_ = n;
    refresh();
}

void DBEdit::setPassword(bool on) { setEchoMode(on ? QLineEdit::Password : QLineEdit::Normal); }

void DBEdit::setEditMask(const QString &toolkitMask)
{
    mask_ = EditMask(toolkitMask);
    setInputMask(mask_.qtInputMask());
    refresh();
}

QString DBEdit::cased(const QString &s) const { return applyCase(case_, s); }

QString DBEdit::value() const { return mask_.isEmpty() ? text() : mask_.valueFromDisplay(displayText()); }

void DBEdit::refresh()
{
    loading_ = true;
    Field *f = link_.field();
    if (mask_.isEmpty()) {
        // the column's size holds, whatever length the form gives
        const int column = link_.maxLength();
        int limit = maxLength_ > 0 && (column == 0 || maxLength_ < column) ? maxLength_ : column;
        QLineEdit::setMaxLength(limit > 0 ? limit : 32767);

        // numbers take only what can be a number; text, no control characters
        const QValidator *current = validator();
        const bool ours = !current || current->property(kAutoValidator).toBool();
        if (ours) {
            QString pattern;
            if (f && (f->DataType() == FieldType::Integer || f->DataType() == FieldType::LargeInt))
                pattern = QStringLiteral("-?\\d*");
            else if (f && (f->DataType() == FieldType::Decimal || f->DataType() == FieldType::Float))
                pattern = QStringLiteral("-?[\\d.]*,?\\d*"); // "1.234,56"
            const auto *re = qobject_cast<const QRegularExpressionValidator *>(current);
            QValidator *next = nullptr;
            if (pattern.isEmpty()) {
                if (!qobject_cast<const TypableTextValidator *>(current))
                    next = new TypableTextValidator(this);
            } else if (!re || re->regularExpression().pattern() != pattern) {
                next = new QRegularExpressionValidator(QRegularExpression(pattern), this);
            }
            if (next) {
                next->setProperty(kAutoValidator, true);
                setValidator(next);
                delete current;
            }
        }
    }
    setText(f ? FieldShownText(link_.dataSource(), *f) : QString());
    setModified(false);
    link_.clearPendingError();
    loading_ = false;
    updateState();
}

void DBEdit::updateState() { QLineEdit::setReadOnly(!link_.canModify()); }

void DBEdit::onEdited(const QString &text)
{
    if (loading_)
        return;
    if (!link_.edit()) {
        refresh();
        return;
    }
    const QString c = cased(text);
    if (c != text) {
        const int pos = cursorPosition();
        setText(c);
        setCursorPosition(pos);
    }
    if (link_.writeText(value()) && !mask_.isEmpty() && mask_.isIncomplete(displayText()))
        link_.setPendingError(incomplete(displayText()));
}

void DBEdit::keyPressEvent(QKeyEvent *e)
{
    if (case_ != CharCase::Normal && !e->text().isEmpty()) {
        const QString t = cased(e->text());
        if (t != e->text()) {
            QKeyEvent k(e->type(), e->key(), e->modifiers(), t, e->isAutoRepeat(), ushort(e->count()));
            QLineEdit::keyPressEvent(&k);
            e->setAccepted(k.isAccepted());
            return;
        }
    }
    QLineEdit::keyPressEvent(e);
}

void DBEdit::focusInEvent(QFocusEvent *e)
{
    QLineEdit::focusInEvent(e);
    // an empty masked field is typed from its first position
    if (!mask_.isEmpty() && value().isEmpty() && !hasSelectedText())
        setCursorPosition(0);
}

void DBEdit::focusOutEvent(QFocusEvent *e)
{
    QLineEdit::focusOutEvent(e);
    switch (e->reason()) {
    case Qt::ActiveWindowFocusReason:
    case Qt::PopupFocusReason:
    case Qt::MenuBarFocusReason:
        return; // the user has not left the field
    default:
        break;
    }
    // raised from the event loop once the focus change is over, so that it
    // reaches the application's error handler
    if (link_.hasPendingError() && link_.editing())
        QTimer::singleShot(0, this, &DBEdit::checkOnLeave);
}

void DBEdit::checkOnLeave()
{
    if (!link_.hasPendingError() || !link_.editing() || !isVisible() || hasFocus())
        return;
    setFocus(Qt::OtherFocusReason);
    link_.raisePending();
}

// ---------------------------------------------------------------- DBComboBox

DBComboBox::DBComboBox(QWidget *parent) : QComboBox(parent), link_(this)
{
    setEditable(false);
    connect(&link_, &FieldDataLink::dataChanged, this, &DBComboBox::refresh);
    // a combo box has no read-only state of its own: it is marked for the look
    connect(&link_, &FieldDataLink::stateChanged, this, [this] { MarcarSomenteLeitura(this, !link_.canModify()); });
    connect(this, &QComboBox::activated, this, &DBComboBox::onActivated);
}

DBComboBox::DBComboBox(const QString &name, DataSource *ds, const QString &field, const QStringList &items,
                       QWidget *parent)
    : DBComboBox(parent)
{
    setObjectName(name);
    addItems(items);
    link_.setFieldName(field);
    link_.setDataSource(ds);
}

void DBComboBox::setItems(const QStringList &items)
{
    loading_ = true;
    clear();
    addItems(items);
    loading_ = false;
    refresh();
}

void DBComboBox::setValueLength(int n)
{
    valueLength_ = n < 1 ? 1 : n;
    refresh();
}

QString DBComboBox::valueOf(int index) const
{
    if (index < 0 || index >= count())
        return {};
    const int column = link_.maxLength();
    return itemText(index).left(column > 0 ? std::min(valueLength_, column) : valueLength_);
}

void DBComboBox::refresh()
{
    loading_ = true;
    Field *f = link_.field();
    const QString v = f ? f->AsString().trimmed() : QString();
    int found = -1;
    if (!v.isEmpty())
        for (int i = 0; i < count() && found < 0; ++i)
            if (valueOf(i).trimmed().compare(v, Qt::CaseInsensitive) == 0)
                found = i;
    setCurrentIndex(found);
    loading_ = false;
}

void DBComboBox::onActivated(int index)
{
    if (loading_)
        return;
    if (!link_.edit()) {
        refresh();
        return;
    }
    link_.writeText(valueOf(index));
}

// ---------------------------------------------------------------- DBCheckBox

DBCheckBox::DBCheckBox(QWidget *parent) : QCheckBox(parent), link_(this)
{
    connect(&link_, &FieldDataLink::dataChanged, this, &DBCheckBox::refresh);
    connect(this, &QCheckBox::clicked, this, &DBCheckBox::onClicked);
}

DBCheckBox::DBCheckBox(const QString &name, const QString &caption, DataSource *ds, const QString &field,
                       QWidget *parent)
    : DBCheckBox(parent)
{
    setObjectName(name);
    setText(caption);
    link_.setFieldName(field);
    link_.setDataSource(ds);
}

void DBCheckBox::setValues(const QString &checked, const QString &unchecked)
{
    checked_ = checked;
    unchecked_ = unchecked;
    refresh();
}

void DBCheckBox::refresh()
{
    Field *f = link_.field();
    setChecked(f && f->AsString().trimmed().compare(checked_, Qt::CaseInsensitive) == 0);
}

void DBCheckBox::onClicked(bool on)
{
    if (!link_.edit()) {
        refresh();
        return;
    }
    link_.writeText(on ? checked_ : unchecked_);
}

// ---------------------------------------------------------------- DBMemo

DBMemo::DBMemo(QWidget *parent) : QPlainTextEdit(parent), link_(this)
{
    // Tab goes on to the next control (a tab typed into a note is nothing
    // the clerk means); Enter still breaks the line
    setTabChangesFocus(true);
    // the letter case applies to what is typed, not to the text already there
    connect(document(), &QTextDocument::contentsChange, this, [this](int posicao, int, int inseridos) {
        posicaoDigitada_ = posicao;
        digitados_ = inseridos;
    });
    connect(&link_, &FieldDataLink::dataChanged, this, &DBMemo::refresh);
    connect(&link_, &FieldDataLink::stateChanged, this, &DBMemo::updateState);
    connect(this, &QPlainTextEdit::textChanged, this, &DBMemo::onChanged);
    updateState();
}

DBMemo::DBMemo(const QString &name, DataSource *ds, const QString &field, QWidget *parent) : DBMemo(parent)
{
    setObjectName(name);
    link_.setFieldName(field);
    link_.setDataSource(ds);
}

void DBMemo::refresh()
{
    loading_ = true;
    Field *f = link_.field();
    setPlainText(f ? f->AsString() : QString());
    loading_ = false;
    updateState();
}

void DBMemo::updateState() { setReadOnly(!link_.canModify()); }

void DBMemo::onChanged()
{
    if (loading_)
        return;
    if (!link_.edit()) {
        refresh();
        return;
    }
    const QString text = toPlainText();
    QString comCaixa = text;
    if (digitados_ > 0 && posicaoDigitada_ >= 0 && posicaoDigitada_ + digitados_ <= comCaixa.size())
        comCaixa.replace(posicaoDigitada_, digitados_, applyCase(case_, text.mid(posicaoDigitada_, digitados_)));
    digitados_ = 0;
    QString fixed = TypableText(comCaixa, true);
    if (const int limit = link_.maxLength(); limit > 0 && fixed.size() > limit)
        fixed.truncate(limit);
    if (fixed != text) {
        // the cursor stays after what was typed, less what was dropped
        const int pos = int(TypableText(text.left(textCursor().position()), true).size());
        loading_ = true;
        setPlainText(fixed);
        QTextCursor c = textCursor();
        c.setPosition(std::min(pos, int(fixed.size())));
        setTextCursor(c);
        loading_ = false;
    }
    link_.writeText(fixed);
}

// ---------------------------------------------------------------- DBText

DBText::DBText(QWidget *parent) : QLabel(parent), link_(this)
{
    connect(&link_, &FieldDataLink::dataChanged, this, &DBText::refresh);
}

DBText::DBText(const QString &name, DataSource *ds, const QString &field, QWidget *parent) : DBText(parent)
{
    setObjectName(name);
    link_.setFieldName(field);
    link_.setDataSource(ds);
}

void DBText::refresh()
{
    Field *f = link_.field();
    setText(f ? FieldShownText(link_.dataSource(), *f) : QString());
}
