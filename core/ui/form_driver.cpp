#include "form_driver.h"

#include "application.h"
#include "dialogs.h"
#include "form.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QPointer>
#include <QTest>
#include <QThread>

#include <deque>
#include <utility>

namespace {

std::deque<FormDriver::Steps> &queue()
{
    static std::deque<FormDriver::Steps> q;
    return q;
}

int &depth()
{
    static int d = 0;
    return d;
}

// an exception that an event handler raised while the steps ran; the
// application object stops it at the event loop, the driver hands it on to
// the test
std::exception_ptr &failure()
{
    static std::exception_ptr f;
    return f;
}

void rethrowFailure()
{
    if (std::exception_ptr f = failure()) {
        failure() = nullptr;
        std::rethrow_exception(f);
    }
}

QString describe(const Form &f)
{
    QString s = f.objectName();
    if (!f.windowTitle().isEmpty())
        s += QStringLiteral(" \"%1\"").arg(f.windowTitle());
    return s.isEmpty() ? QString::fromLatin1(f.metaObject()->className()) : s;
}

// Steps queued outside run() are for a form that the code under test shows
// at the top level (a form opened through the launcher): while any wait, the
// modal runner is the driver's, so that form is driven instead of entering
// an event loop of its own that no test could ever leave.
struct TopLevel {
    bool armed = false;
    Form::ModalRunner outer; // the runner before the driver took over
};

TopLevel &topLevel()
{
    static TopLevel t;
    return t;
}

} // namespace

bool FormDriver::running() { return depth() > 0; }
int FormDriver::pendingModals() { return int(queue().size()); }

void FormDriver::onNextModal(Steps steps)
{
    queue().push_back(std::move(steps));
    if (depth() == 0)
        arm();
}

void FormDriver::arm()
{
    TopLevel &t = topLevel();
    if (t.armed)
        return;
    t.outer = Form::modalRunner();
    Form::setModalRunner(&FormDriver::runQueued);
    t.armed = true;
}

void FormDriver::disarm()
{
    TopLevel &t = topLevel();
    if (!t.armed)
        return;
    t.armed = false;
    Form::setModalRunner(std::exchange(t.outer, nullptr));
}

int FormDriver::runQueued(Form &form)
{
    disarm(); // drive() puts its own runner in place and takes it away again
    if (queue().empty())
        throw Error(QStringLiteral("Formulário aberto sem passos de teste: %1").arg(describe(form)).toStdString());
    Steps steps = std::move(queue().front());
    queue().pop_front();
    // the steps queued for later top-level forms outlive this one's run
    struct Later {
        std::deque<Steps> steps;
        ~Later()
        {
            queue() = std::move(steps);
            if (!queue().empty())
                FormDriver::arm();
        }
    } later{std::exchange(queue(), {})};
    // already inside the form's ShowModal: shown through the driver's runner
    return drive(std::move(steps), [&form] { return runModal(form); });
}

int FormDriver::run(Form &form, Steps steps)
{
    return drive(std::move(steps), [&form] { return form.ShowModal(); });
}

int FormDriver::drive(Steps steps, const std::function<int()> &show)
{
    const bool ownScript = !Dialogs::scripted();
    if (ownScript)
        Dialogs::script({});
    const Form::ModalRunner previous = Form::modalRunner();
    Form::setModalRunner(&FormDriver::runModal);
    // Failures of the test itself (a box or a form without a scripted
    // answer) always go back to the test; other errors go to the handler the
    // test installed, and with none installed they fail the test too.
    const Application::Handler previousHandler = Application::exceptionHandler();
    Application::setExceptionHandler([previousHandler](QObject *receiver, std::exception_ptr e) {
        bool ours = false;
        try {
            std::rethrow_exception(e);
        } catch (const Dialogs::ScriptError &) {
            ours = true;
        } catch (const FormDriver::Error &) {
            ours = true;
        } catch (...) {
        }
        if (!ours && previousHandler)
            previousHandler(receiver, e);
        else if (!failure())
            failure() = e;
    });
    if (depth() == 0)
        failure() = nullptr;
    ++depth();
    queue().push_front(std::move(steps));
    struct Restore {
        bool ownScript;
        Form::ModalRunner previous;
        Application::Handler previousHandler;
        ~Restore()
        {
            --depth();
            Form::setModalRunner(previous);
            Application::setExceptionHandler(previousHandler);
            if (depth() == 0) {
                // steps no form took are dropped with the outermost run
                queue().clear();
                disarm();
            }
            if (ownScript)
                Dialogs::reset();
        }
    } restore{ownScript, previous, previousHandler};
    const int result = show();
    rethrowFailure();
    return result;
}

int FormDriver::runModal(Form &form)
{
    if (queue().empty())
        throw Error(QStringLiteral("Formulário aberto sem passos de teste: %1").arg(describe(form)).toStdString());
    Steps steps = std::move(queue().front());
    queue().pop_front();

    QPointer<Form> guard(&form);
    // a form that refuses to open does so before it is shown: its steps
    // have nothing to drive
    if (!form.PrepararExibicao())
        return form.ModalResult();
    form.show();
    form.activateWindow();
#if QT_VERSION < QT_VERSION_CHECK(6, 5, 0)
    QApplication::setActiveWindow(&form);
#endif
    // shortcuts of the form's actions need it to be the active window
    if (!QTest::qWaitForWindowActive(&form, 2000))
        throw Error(QStringLiteral("O formulário %1 não ficou ativo").arg(describe(form)).toStdString());
    if (!form.focusWidget())
        form.SelectNext(true);

    auto takeDown = [&guard] {
        if (guard && guard->isVisible()) {
            guard->inClose_ = true;
            guard->QDialog::done(guard->modalResult_ == mrNone ? mrCancel : guard->modalResult_);
            guard->inClose_ = false;
        }
    };
    FormDriver d(form);
    try {
        // what the opening asked off the interface thread has come
        d.processEvents();
        steps(d);
        if (guard)
            d.processEvents();
        rethrowFailure();
    } catch (...) {
        takeDown();
        throw;
    }
    if (!guard)
        throw Error("o formulário foi destruído durante os passos de teste");
    takeDown();
    return form.ModalResult() == mrNone ? mrCancel : form.ModalResult();
}

QWidget *FormDriver::widget(const QString &objectName) const
{
    if (form_->objectName() == objectName)
        return form_;
    auto *w = form_->findChild<QWidget *>(objectName);
    if (!w)
        throw Error(QStringLiteral("Controle \"%1\" não existe em %2").arg(objectName, describe(*form_)).toStdString());
    return w;
}

QWidget *FormDriver::focused() const
{
    QWidget *f = QApplication::focusWidget();
    if (f && f->window() == form_)
        return f;
    return form_->focusWidget();
}

QString FormDriver::focusedName() const
{
    QWidget *f = focused();
    return f ? f->objectName() : QString();
}

QWidget *FormDriver::target() const
{
    QWidget *f = focused();
    return f ? f : form_;
}

void FormDriver::processEvents() const
{
    QCoreApplication::processEvents();
    // what the form asked off the interface thread (a search's count) is
    // shown before the test looks
    QElapsedTimer espera;
    espera.start();
    while (TrabalhosDeFundoPendentes() > 0 && espera.elapsed() < 10000) {
        QThread::msleep(1);
        QCoreApplication::processEvents();
    }
    rethrowFailure();
}

void FormDriver::focus(const QString &objectName)
{
    QWidget *w = widget(objectName);
    w->setFocus(Qt::OtherFocusReason);
    processEvents();
}

void FormDriver::type(const QString &objectName, const QString &text)
{
    focus(objectName);
    type(text);
}

void FormDriver::type(const QString &text)
{
    // QTest knows the keys of ASCII characters only; any other character is
    // sent as the key of its capital with the character as text, as a
    // keyboard would ("ã": Key_Atilde, "ã")
    for (const QChar c : text) {
        QWidget *w = target();
        if (c.unicode() < 128)
            QTest::keyClick(w, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
        rethrowFailure();
        if (!isOpen())
            return;
    }
    processEvents();
}

void FormDriver::key(Qt::Key k, Qt::KeyboardModifiers mods)
{
    QTest::keyClick(target(), k, mods);
    processEvents();
}

void FormDriver::key(const QString &objectName, Qt::Key k, Qt::KeyboardModifiers mods)
{
    QTest::keyClick(widget(objectName), k, mods);
    processEvents();
}

void FormDriver::click(const QString &objectName)
{
    auto *b = qobject_cast<QAbstractButton *>(widget(objectName));
    if (!b)
        throw Error(QStringLiteral("\"%1\" não é um botão").arg(objectName).toStdString());
    // where a user clicks: the box of a check box or radio button, the
    // middle of any other button
    QPoint at = b->rect().center();
    if (qobject_cast<QCheckBox *>(b) || qobject_cast<QRadioButton *>(b)) {
        QStyleOptionButton opt;
        opt.initFrom(b);
        const bool check = qobject_cast<QCheckBox *>(b);
        at = b->style()->subElementRect(check ? QStyle::SE_CheckBoxIndicator : QStyle::SE_RadioButtonIndicator, &opt, b).center();
    }
    QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, at);
    processEvents();
}

void FormDriver::closeWindow()
{
    form_->close();
    processEvents();
}

bool FormDriver::isOpen() const { return form_->isVisible(); }
