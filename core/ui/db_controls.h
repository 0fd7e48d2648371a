// Data-aware controls: each shows one field of a data source and writes what
// the user types back into it (see data_link.h for when and how). The
// objectName of a control is the name the forms give it ("dbDescricao").
#pragma once
#pragma GCC visibility push(default)

#include "data_link.h"
#include "edit_mask.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QValidator>

enum class CharCase { Normal, UpperCase, LowerCase };

// What a text control keeps of a typed or pasted text: a one-line control
// turns each tab and line break (CR, LF, CR LF, the Unicode line and
// paragraph separators) into a space and drops every other control character
// (NUL, the other C0 and C1 controls, DEL); a multi-line one keeps its line
// breaks ("\n") and tabs and drops the rest.
// Every other character stays as typed, whether Windows-1252 can hold it or
// not: the text is stored as Unicode, and only a file written in that code
// page replaces what it cannot hold (core/encoding).
QString TypableText(const QString &text, bool multiLine = false);

// The validator of one-line text edits: drops what TypableText drops, as
// it is typed or pasted, and accepts the rest.
class TypableTextValidator : public QValidator
{
    Q_OBJECT
public:
    explicit TypableTextValidator(QObject *parent = nullptr) : QValidator(parent) {}
    State validate(QString &input, int &pos) const override;
};

// A paste into the edit (Ctrl+V, Shift+Insert) inserts the clipboard's
// text as TypableText keeps it, so that its control characters do not count
// against the edit's maximum length.
void dropControlsOnPaste(QLineEdit *edit);
// gives a plain one-line edit (a search filter, a typed password) the
// validator above and the paste of dropControlsOnPaste
void acceptTypableTextOnly(QLineEdit *edit);
// a plain one-line edit shows (and holds) what is typed or pasted into it
// in capitals, the cursor staying where it was
void upperCaseAsTyped(QLineEdit *edit);

// A one-line edit of a field.
//  - CharCase: upper-case edits turn every typed or pasted letter into its
//    capital ("são" -> "SÃO");
//  - maximum length: the text column's size (from the metadata), or a
//    smaller one that setMaxLength gives;
//  - text fields drop control characters typed or pasted (TypableText);
//  - password echo;
//  - an input mask in the toolkit's notation ("99.999-999;1;_"), whose
//    ";1"/";0" decides whether the literals are stored with the value.
// Numeric fields without a mask take only digits, a sign and one "," (or ".").
class DBEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit DBEdit(QWidget *parent = nullptr);
    DBEdit(const QString &name, DataSource *ds, const QString &field, QWidget *parent = nullptr);

    void setDataSource(DataSource *ds) { link_.setDataSource(ds); }
    DataSource *dataSource() const { return link_.dataSource(); }
    void setDataField(const QString &field) { link_.setFieldName(field); }
    const QString &dataField() const { return link_.fieldName(); }
    FieldDataLink &dataLink() { return link_; }

    void setCharCase(CharCase c);
    CharCase charCase() const { return case_; }
    // 0: the field's size; a length above the field's size is held to it
    // (shadows QLineEdit::setMaxLength on purpose, so the limit survives the
    // field being reopened)
    void setMaxLength(int n);
    int maxLengthSetting() const { return maxLength_; }
    void setPassword(bool on);
    void setEditMask(const QString &toolkitMask);
    const EditMask &editMask() const { return mask_; }
    // the control's own read-only setting (the field and the dataset state
    // may make it read-only as well)
    void setControlReadOnly(bool on) { link_.setReadOnly(on); }
    bool controlReadOnly() const { return link_.readOnly(); }

    // what the control stores for its current text
    QString value() const;

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;

private:
    void refresh();
    void updateState();
    void onEdited(const QString &text);
    QString cased(const QString &s) const;
    // the user left the control with a text that is not a value
    void checkOnLeave();

    FieldDataLink link_;
    EditMask mask_;
    CharCase case_ = CharCase::Normal;
    int maxLength_ = 0;
    bool loading_ = false;
    bool ownValidator_ = false;
};

// A drop-down list of words whose first letter (or first `valueLength`
// letters: "SP - SÃO PAULO" -> "SP", at most the column's size) is the
// field's value.
class DBComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit DBComboBox(QWidget *parent = nullptr);
    DBComboBox(const QString &name, DataSource *ds, const QString &field, const QStringList &items,
               QWidget *parent = nullptr);

    void setDataSource(DataSource *ds) { link_.setDataSource(ds); }
    void setDataField(const QString &field) { link_.setFieldName(field); }
    FieldDataLink &dataLink() { return link_; }
    void setItems(const QStringList &items);
    void setValueLength(int n);
    int valueLength() const { return valueLength_; }
    void setControlReadOnly(bool on) { link_.setReadOnly(on); }

    // the value an item stands for
    QString valueOf(int index) const;

private:
    void refresh();
    void onActivated(int index);

    FieldDataLink link_;
    int valueLength_ = 1;
    bool loading_ = false;
};

// A check box storing "S" when checked and "N" when not (both settable).
class DBCheckBox : public QCheckBox
{
    Q_OBJECT
public:
    explicit DBCheckBox(QWidget *parent = nullptr);
    DBCheckBox(const QString &name, const QString &caption, DataSource *ds, const QString &field,
               QWidget *parent = nullptr);

    void setDataSource(DataSource *ds) { link_.setDataSource(ds); }
    void setDataField(const QString &field) { link_.setFieldName(field); }
    FieldDataLink &dataLink() { return link_; }
    void setValues(const QString &checked, const QString &unchecked);
    const QString &valueChecked() const { return checked_; }
    const QString &valueUnchecked() const { return unchecked_; }
    void setControlReadOnly(bool on) { link_.setReadOnly(on); }

private:
    void refresh();
    void onClicked(bool on);

    FieldDataLink link_;
    QString checked_ = QStringLiteral("S");
    QString unchecked_ = QStringLiteral("N");
};

// A multi-line text of a field; the field's size limits it. Line breaks and
// tabs are kept, other control characters (NUL...) dropped.
class DBMemo : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit DBMemo(QWidget *parent = nullptr);
    DBMemo(const QString &name, DataSource *ds, const QString &field, QWidget *parent = nullptr);

    void setDataSource(DataSource *ds) { link_.setDataSource(ds); }
    void setDataField(const QString &field) { link_.setFieldName(field); }
    FieldDataLink &dataLink() { return link_; }
    void setCharCase(CharCase c) { case_ = c; }
    void setControlReadOnly(bool on) { link_.setReadOnly(on); }

private:
    void refresh();
    void updateState();
    void onChanged();

    FieldDataLink link_;
    CharCase case_ = CharCase::Normal;
    bool loading_ = false;
    // the last change of the text: where, and how many characters came in
    int posicaoDigitada_ = -1;
    int digitados_ = 0;
};

// A label showing a field's value (read-only).
class DBText : public QLabel
{
    Q_OBJECT
public:
    explicit DBText(QWidget *parent = nullptr);
    DBText(const QString &name, DataSource *ds, const QString &field, QWidget *parent = nullptr);

    void setDataSource(DataSource *ds) { link_.setDataSource(ds); }
    void setDataField(const QString &field) { link_.setFieldName(field); }
    FieldDataLink &dataLink() { return link_; }

private:
    void refresh();

    FieldDataLink link_;
};
#pragma GCC visibility pop
