#include "form.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QPushButton>
#include <QShowEvent>

#include <utility>

namespace {

Form::ModalRunner &runner()
{
    static Form::ModalRunner r;
    return r;
}

} // namespace

Form::Form(QWidget *parent) : QDialog(parent), preview_(new ::KeyPreview(this, [this](QKeyEvent *e) { return previewKey(e); }))
{
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
}

Form::~Form() = default;

void Form::setModalRunner(ModalRunner r) { runner() = std::move(r); }
const Form::ModalRunner &Form::modalRunner() { return runner(); }

void Form::setKeyPreview(bool on)
{
    keyPreview_ = on;
    preview_->setEnabled(on && isVisible());
}

void Form::setNavigationKeys(bool on)
{
    navigation_ = on;
    if (on)
        setKeyPreview(true);
}

void Form::setNavigationKeys(const NavigationKeys &keys)
{
    keys_ = keys;
    setNavigationKeys(true);
}

bool Form::previewKey(QKeyEvent *e) { return FormKeyDown(e); }

bool Form::FormKeyDown(QKeyEvent *e)
{
    if (OnKeyDown && OnKeyDown(*this, e))
        return true;
    return navigation_ && keys_.handle(this, e);
}

void Form::SelectNext(bool forward) { ::SelectNext(this, forward); }

void Form::setModalResult(int r)
{
    modalResult_ = r;
    if (r != mrNone && isVisible() && !inClose_) {
        if (!Close())
            modalResult_ = mrNone;
    }
}

int Form::ShowModal()
{
    modalResult_ = mrNone;
    modalShowing_ = true;
    struct Reset {
        bool &flag;
        ~Reset() { flag = false; }
    } reset{modalShowing_};
    if (const ModalRunner &r = runner())
        return r(*this);
    if (!PrepararExibicao())
        return modalResult_;
    exec();
    return modalResult_ == mrNone ? mrCancel : modalResult_;
}

bool Form::PrepararExibicao()
{
    preparada_ = false;
    ensurePolished();
    if (QLayout *l = layout())
        l->activate();
    {
        struct Fim {
            bool &flag;
            ~Fim() { flag = false; }
        } fim{preparando_};
        preparando_ = true;
        FormShow();
    }
    if (modalResult_ == mrNone) {
        preparada_ = true;
        return true;
    }
    // a refusal: the close guards and hooks run as for a shown form, and
    // one that keeps the form open shows it after all
    CloseAction action = CloseAction::Hide;
    if (FormCloseQuery())
        FormClose(action);
    else
        action = CloseAction::None;
    if (action == CloseAction::None) {
        modalResult_ = mrNone;
        preparada_ = true;
        return true;
    }
    return false;
}

bool Form::Close()
{
    if (preparando_) {
        // closed by its own show hooks: it will not open
        if (modalResult_ == mrNone)
            modalResult_ = mrCancel;
        return true;
    }
    if (!isVisible())
        return true;
    return close();
}

void Form::reject() { Close(); }

void Form::accept() { setModalResult(mrOk); }

void Form::closeEvent(QCloseEvent *e)
{
    if (inClose_) {
        e->accept();
        return;
    }
    if (!FormCloseQuery()) {
        e->ignore();
        return;
    }
    CloseAction action = CloseAction::Hide;
    FormClose(action);
    if (action == CloseAction::None) {
        e->ignore();
        return;
    }
    if (modalResult_ == mrNone)
        modalResult_ = mrCancel;
    e->accept();
    inClose_ = true;
    QDialog::done(modalResult_);
    inClose_ = false;
}

void Form::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (e->spontaneous())
        return;
    preview_->setEnabled(keyPreview_);
    if (std::exchange(preparada_, false))
        return; // the show hooks ran before the window appeared
    FormShow();
}

void Form::hideEvent(QHideEvent *e)
{
    if (!e->spontaneous())
        preview_->setEnabled(false);
    QDialog::hideEvent(e);
}

void Form::FormShow()
{
    if (OnShow)
        OnShow(*this);
}

void Form::FormClose(CloseAction &action)
{
    if (OnClose)
        OnClose(*this, action);
}

bool Form::FormCloseQuery() { return OnCloseQuery ? OnCloseQuery(*this) : true; }

QPushButton *BotaoForm(QWidget *pai, const char *nome, const QString &texto, bool ativo)
{
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setAutoDefault(false);
    b->setEnabled(ativo);
    return b;
}
