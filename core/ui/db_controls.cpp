#include "db_controls.h"

#include <QKeyEvent>
#include <QRegularExpressionValidator>
#include <QTimer>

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

bool isText(const Field &f) { return f.DataType() == FieldType::String || f.DataType() == FieldType::Memo; }

// a masked value typed halfway: a conversion error like any text that is
// not a value
std::exception_ptr incomplete(const QString &shown)
{
    return std::make_exception_ptr(ConvertError(QStringLiteral("'%1' is not a complete value").arg(shown)));
}

} // namespace

// ---------------------------------------------------------------- DBEdit

DBEdit::DBEdit(QWidget *parent) : QLineEdit(parent), link_(this)
{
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
        int limit = maxLength_;
        if (limit <= 0)
            limit = f && isText(*f) && f->Size() > 0 ? f->Size() : 32767;
        QLineEdit::setMaxLength(limit);

        // numbers take only what can be a number
        const QValidator *current = validator();
        const bool ours = !current || current->property("erpAutoValidator").toBool();
        if (ours) {
            QString pattern;
            if (f && (f->DataType() == FieldType::Integer || f->DataType() == FieldType::LargeInt))
                pattern = QStringLiteral("-?\\d*");
            else if (f && (f->DataType() == FieldType::Decimal || f->DataType() == FieldType::Float))
                pattern = QStringLiteral("-?[\\d.]*,?\\d*"); // "1.234,56"
            const auto *re = qobject_cast<const QRegularExpressionValidator *>(current);
            if (pattern.isEmpty()) {
                if (current)
                    setValidator(nullptr);
            } else if (!re || re->regularExpression().pattern() != pattern) {
                auto *v = new QRegularExpressionValidator(QRegularExpression(pattern), this);
                v->setProperty("erpAutoValidator", true);
                setValidator(v);
            }
        }
    }
    setText(f ? FieldEditText(*f) : QString());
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
    return index < 0 || index >= count() ? QString() : itemText(index).left(valueLength_);
}

void DBComboBox::refresh()
{
    loading_ = true;
    Field *f = link_.field();
    const QString v = f ? f->AsString().trimmed() : QString();
    int found = -1;
    if (!v.isEmpty())
        for (int i = 0; i < count() && found < 0; ++i)
            if (valueOf(i).compare(v, Qt::CaseInsensitive) == 0)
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
    QString fixed = applyCase(case_, text);
    Field *f = link_.field();
    if (f && f->DataType() == FieldType::String && f->Size() > 0 && fixed.size() > f->Size())
        fixed.truncate(f->Size());
    if (fixed != text) {
        const int pos = textCursor().position();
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
    setText(f ? FieldEditText(*f) : QString());
}
