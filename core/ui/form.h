// The base of every form of the program: a dialog with a caption, key
// preview, the navigation keys, a modal result and the show / close hooks.
//
// ShowModal shows the form modally and answers its ModalResult. Setting a
// non-zero ModalResult while the form is shown closes it (through
// FormCloseQuery, which may refuse). The show hooks (FormShow) of a form
// opened by ShowModal run before its window appears: a form that sets a
// result or closes itself there refuses to open, is never shown and enters
// no modal loop. Close() closes with mrCancel unless a
// result was set. Esc, the window's close box and reject() all go through
// the same close, so the guards of FormCloseQuery hold for every way out.
//
// Under a test driver (form_driver.h) ShowModal does not block: the driver
// runs its steps against the shown form and closes it.
#pragma once
#pragma GCC visibility push(default)

#include "keys.h"

#include <QDialog>

#include <functional>

class QKeyEvent;
class QPushButton;

enum ModalResult : int {
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2,
    mrAbort = 3,
    mrRetry = 4,
    mrIgnore = 5,
    mrYes = 6,
    mrNo = 7,
    mrAll = 8,
    mrNoToAll = 9,
    mrYesToAll = 10,
    mrClose = 11,
};

// what closing does with the form: caNone refuses the close
enum class CloseAction { None, Hide, Free, Minimize };

class Form : public QDialog
{
    Q_OBJECT
public:
    explicit Form(QWidget *parent = nullptr);
    ~Form() override;

    QString Caption() const { return windowTitle(); }
    void setCaption(const QString &c) { setWindowTitle(c); }

    // the form sees every key of its controls first (FormKeyDown)
    void setKeyPreview(bool on);
    bool KeyPreview() const { return keyPreview_; }
    // Enter / Down next control, Up previous, Esc closes (needs KeyPreview,
    // which it switches on)
    void setNavigationKeys(bool on);
    void setNavigationKeys(const NavigationKeys &keys);
    bool navigationKeys() const { return navigation_; }

    int ModalResult() const { return modalResult_; }
    void setModalResult(int r);

    int ShowModal();
    // runs the show hooks of a form about to be shown modally, before its
    // window appears; false when the form refused to open (its result then
    // says how). ShowModal and the test driver call it.
    bool PrepararExibicao();
    // asks FormCloseQuery, runs FormClose and closes; false when refused
    bool Close();
    bool isModalShowing() const { return modalShowing_; }

    // moves the focus to the next / previous control
    void SelectNext(bool forward = true);

    // hooks for forms that are not subclassed; the virtual handlers below
    // call them
    std::function<void(Form &)> OnShow;
    std::function<void(Form &, CloseAction &)> OnClose;
    std::function<bool(Form &)> OnCloseQuery;
    std::function<bool(Form &, QKeyEvent *)> OnKeyDown; // true: key taken

    // ---- test support: how ShowModal runs when a test drives the forms
    using ModalRunner = std::function<int(Form &)>;
    static void setModalRunner(ModalRunner runner);
    static const ModalRunner &modalRunner();

protected:
    virtual void FormShow();
    virtual void FormClose(CloseAction &action);
    virtual bool FormCloseQuery();
    // with key preview, every key pressed in the form; true when taken.
    // The default runs OnKeyDown, then the navigation keys.
    virtual bool FormKeyDown(QKeyEvent *e);

    void showEvent(QShowEvent *e) override;
    void hideEvent(QHideEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

public slots:
    void reject() override;
    void accept() override;

private:
    friend class FormDriver;
    bool previewKey(QKeyEvent *e);

    ::KeyPreview *preview_;
    NavigationKeys keys_;
    bool keyPreview_ = false;
    bool navigation_ = false;
    int modalResult_ = mrNone;
    bool modalShowing_ = false;
    bool inClose_ = false;
    bool preparando_ = false; // the show hooks run before the window appears
    bool preparada_ = false;  // they ran: the next show does not run them again
};

// a button of a house form: its objectName, its text, never the dialog's
// default button (Enter belongs to the form's keys)
QPushButton *BotaoForm(QWidget *pai, const char *nome, const QString &texto, bool ativo = true);

// a control of a house form given its objectName (the name the Parts and
// the tests know it by)
template <typename T>
T *ComNome(T *controle, const char *nome)
{
    controle->setObjectName(QString::fromLatin1(nome));
    return controle;
}
#pragma GCC visibility pop
