#include "user_password_piece.h"

#include "form_launcher.h"
#include "signed_in_user.h"
#include "user_data_module.h"
#include "user_password.h"

#include "core/ui/db_controls.h"
#include "core/ui/dialogs.h"
#include "core/ui/form.h"

#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

UsuarioSenha::UsuarioSenha(Form *form, const QString &nomeCodigo, int maiorCodigo, int tamanhoSenha)
    : QObject(form), form_(form)
{
    codigo = new QLineEdit(form);
    codigo->setObjectName(nomeCodigo);
    codigo->setMaxLength(int(QString::number(maiorCodigo).size()));
    codigo->setValidator(new QIntValidator(0, maiorCodigo, codigo));
    nome = new QLabel(form);
    nome->setObjectName(QStringLiteral("pnlNome"));
    nome->setFrameShape(QFrame::Panel);
    nome->setFrameShadow(QFrame::Sunken);
    if (tamanhoSenha > 0) {
        senha = new QLineEdit(form);
        senha->setObjectName(QStringLiteral("txtSenha"));
        senha->setMaxLength(tamanhoSenha);
        senha->setEchoMode(QLineEdit::Password);
        acceptTypableTextOnly(senha);
        upperCaseAsTyped(senha);
    }
    OnConsultar = [this] { return ConsultarCodigo(); };
}

bool UsuarioSenha::ConsultarCodigo()
{
    const QString texto = codigo->text().trimmed();
    if (texto.isEmpty())
        return false;
    if (!ConsultarUsuario(texto.toInt())) {
        // nothing of a user shown before stays beside a code that is not his
        nome->clear();
        Dialogs::Warning(QStringLiteral("Usuário não cadastrado !"));
        codigo->setFocus();
        return false;
    }
    nome->setText(DMUsuario->USUARIO.FieldByName(QStringLiteral("NOME")).AsString());
    return true;
}

UsuarioSenha::Conferencia UsuarioSenha::ConferirSenha(int &usuario) const
{
    const QString digitada = senha ? senha->text() : QString();
    if (SenhaMestraConfere(digitada))
        return Conferencia::Mestra;
    const QString texto = codigo->text().trimmed();
    usuario = texto.isEmpty() ? UsuarioConectado() : texto.toInt();
    const bool confere = ConsultarUsuario(usuario) &&
                         SenhaConfere(DMUsuario->USUARIO.FieldByName(QStringLiteral("SENHA")).AsString(), digitada);
    return confere ? Conferencia::Usuario : Conferencia::Recusada;
}

void UsuarioSenha::consultarESeguir()
{
    const bool segue = (codigoVazioSegue && codigo->text().trimmed().isEmpty()) || (OnConsultar && OnConsultar());
    if (!segue)
        return; // the focus stays on the code (or where the look-up put it)
    if (senha)
        senha->setFocus();
    else
        form_->SelectNext(true);
}

void UsuarioSenha::pesquisar()
{
    pesquisando_ = true;
    enterNaPesquisa_ = false;
    QString escolha;
    try {
        escolha = AbrirPesquisa(QStringLiteral("TPESQUISA_USUARIO"));
    } catch (...) {
        pesquisando_ = false;
        throw;
    }
    pesquisando_ = false;
    form_->activateWindow(); // the keys come back to this form
    codigo->setFocus();
    if (escolha.isEmpty())
        return;
    codigo->setText(escolha);
    // the pick's Return came in while the search closed: it acts now;
    // otherwise it comes to the code as a typed Enter
    if (enterNaPesquisa_)
        consultarESeguir();
}

bool UsuarioSenha::tecla(QKeyEvent *e)
{
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (pesquisando_) {
        if (enter)
            enterNaPesquisa_ = true;
        return true;
    }
    QWidget *foco = form_->focusWidget();
    if (foco == codigo) {
        if (e->key() == Qt::Key_F1) {
            pesquisar();
            return true;
        }
        if (enter) {
            consultarESeguir();
            return true;
        }
    }
    if (senha && foco == senha && enter) {
        if ((senhaVaziaConfirma || !senha->text().trimmed().isEmpty()) && OnConfirmar)
            OnConfirmar();
        return true;
    }
    return false;
}
