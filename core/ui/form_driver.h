// Drives forms in tests, without a human and without blocking: ShowModal of
// a form run through the driver shows it, runs the test's steps against it
// (typing into controls by objectName, pressing keys, clicking buttons) and
// closes it. Forms that the code under test opens modally while the steps
// run take the next steps queued with onNextModal; a form shown modally with
// no steps queued throws, so a test never waits for a human.
//
// Steps queued with onNextModal outside run() drive the next form that the
// code under test shows modally at the top level (a form opened through the
// launcher by a menu command): that form is run as run() runs one. Steps no
// form took are dropped when the outermost run() ends.
//
// While the driver runs, Dialogs is in scripted mode (an empty script unless
// the test installed one): boxes are recorded, and a box that asks needs a
// scripted answer.
//
//   Dialogs::script({Dialogs::Yes});
//   int r = FormDriver::run(form, [](FormDriver &d) {
//       d.type("dbDescricao", "CURITIBA");
//       d.key(Qt::Key_F5);
//   });
#pragma once
#pragma GCC visibility push(default)

#include <QString>
#include <QWidget>

#include <functional>
#include <stdexcept>

class Form;

class FormDriver
{
public:
    using Steps = std::function<void(FormDriver &)>;

    class Error : public std::logic_error
    {
    public:
        using std::logic_error::logic_error;
    };

    // shows `form` through ShowModal, runs `steps`, closes the form if the
    // steps left it open (without its close hooks) and answers the result
    static int run(Form &form, Steps steps);
    // steps for the next form shown modally by the code under test, inside
    // a run() or at the top level
    static void onNextModal(Steps steps);
    static int pendingModals();
    static bool running();

    Form &form() const { return *form_; }

    // the control named `objectName` in the form; throws Error when missing
    QWidget *widget(const QString &objectName) const;
    template <class T>
    T *find(const QString &objectName) const
    {
        T *w = qobject_cast<T *>(widget(objectName));
        if (!w)
            throw Error(("controle de outro tipo: " + objectName).toStdString());
        return w;
    }

    void focus(const QString &objectName);
    // focuses the control and types the text key by key
    void type(const QString &objectName, const QString &text);
    // types into the control that has the focus
    void type(const QString &text);
    // a key to the control that has the focus (the form when none has)
    void key(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier);
    void key(const QString &objectName, Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier);
    // a mouse click on a button, tool button or check box
    void click(const QString &objectName);
    // the window's close box
    void closeWindow();

    QWidget *focused() const;
    QString focusedName() const;
    bool isOpen() const;
    void processEvents() const;

private:
    explicit FormDriver(Form &f) : form_(&f) {}
    static int runModal(Form &form);
    // run() of a form whose ShowModal is already under way
    static int runQueued(Form &form);
    static int drive(Steps steps, const std::function<int()> &show);
    // the driver's runner for top-level forms while queued steps wait
    static void arm();
    static void disarm();
    QWidget *target() const;

    Form *form_;
};
#pragma GCC visibility pop
