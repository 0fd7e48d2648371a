/*
 * Sends e-mail through an SMTP account and decides which account and password may be used.
 * ContaEmailEmpresa loads the account from the company's row and unseals its password,
 * ProblemaContaEmail turns gaps in it into a text for the user, and EnviarEmail builds the message
 * and runs the attempts. ContaDigitadaParaEnvio serves forms in which the stored account can be
 * typed over. Load and check the account before calling EnviarEmail, which itself validates just
 * the port.
 */
#include "email_sending.h"

#include "smtp_client.h"

#include "core/config/deployment.h"
#include "core/data/query.h"
#include "core/kernel/working_context.h"
#include "core/ui/dialogs.h"
#include "core/utils/system_routines.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <exception>

namespace {

// the screen is redrawn between the steps of a send
void atualizarTela()
{
    // Without an application object there is no event queue to run.
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

// Picks the encryption from the flag and the port: "S" with 465 gives TlsImplicito, "S" with 587
// gives StartTls, "N" or empty gives Nenhuma. Only the first letter counts, in either case, so
// "sim" is a yes.
SmtpClient::Seguranca seguranca(const QString &tls, int porta)
{
    if (!tls.trimmed().startsWith(QLatin1Char('S'), Qt::CaseInsensitive))
        return SmtpClient::Seguranca::Nenhuma;
    return porta == 465 ? SmtpClient::Seguranca::TlsImplicito : SmtpClient::Seguranca::StartTls;
}

QString texto(const Query &q, const char *coluna) { return q.value(QString::fromLatin1(coluna)).toString().trimmed(); }

} // namespace

bool EnviarEmail(const QString & /*nome*/, const QString &usuario, const QString &senha, const QString &autenticacao,
                 const QString &host, const QString &tls, const QString & /*observacao*/, const QString &porta,
                 const QString &mensagem, const QString &destinatarios, const QString &assunto, const QString &anexo1,
                 const QString &anexo2)
{
    if (!ConectadoInternet())
        return false;

    bool portaOk = false;
    const int numeroPorta = porta.trimmed().toInt(&portaOk);
    // 65535 is the highest TCP port. Empty text and "abc" fail in toInt, "0" and "70000" fail the
    // range check, " 587 " passes.
    if (!portaOk || numeroPorta <= 0 || numeroPorta > 65535) {
        Dialogs::Error(QStringLiteral("Porta do servidor de email inválida: \"%1\".").arg(porta));
        return false;
    }

    MensagemEmail m;
    m.remetenteNome = EmpresaFantasia;
    m.remetenteEndereco = usuario.trimmed();
    m.destinatarios = SmtpClient::separarEnderecos(destinatarios);
    m.assunto = assunto;
    m.corpo = mensagem;
    m.prioridadeAlta = true;
    // isFile also leaves out a path that names a folder.
    for (const QString &a : {anexo1, anexo2})
        if (!a.trimmed().isEmpty() && QFileInfo(a).isFile())
            m.anexos.append(a);

    SmtpClient cliente;
    cliente.setServidor(host.trimmed(), numeroPorta);
    cliente.setSeguranca(seguranca(tls, numeroPorta));
    // Without this flag no credentials reach the client and no login is asked for. The password
    // goes in untrimmed, since a space may be part of it.
    if (autenticacao.trimmed().startsWith(QLatin1Char('S'), Qt::CaseInsensitive))
        cliente.setCredenciais(usuario.trimmed(), senha);
    const QString ca = Deployment::current().value(QStringLiteral("EMAIL/CA_ARQUIVO")).trimmed();
    if (!ca.isEmpty())
        cliente.setCaArquivo(ca);

    const QString para = destinatarios;
    const QString naoEnviou =
        QStringLiteral("Não pode enviar o email para ") + para + QStringLiteral("\r\rVerifique as configurações da conta!");
    atualizarTela();
    // Only Falha::Envio comes round again: its break leaves the switch, not the loop. Two such
    // failures show "1ª Tentativa", then "2ª Tentativa" and naoEnviou, and end at the return below
    // the loop. The other results return from inside the switch.
    for (int tentativa = 1; tentativa <= 2; ++tentativa) {
        const SmtpClient::Resultado r = cliente.enviar(m);
        atualizarTela();
        switch (r.falha) {
        case SmtpClient::Falha::Nenhuma:
            return true;
        case SmtpClient::Falha::Envio:
            Dialogs::Error(QStringLiteral("Erro ao tentar enviar o email para ") + para +
                           (tentativa == 1 ? QStringLiteral(" 1ª Tentativa") : QStringLiteral(" 2ª Tentativa")));
            if (tentativa == 2)
                Dialogs::Error(naoEnviou);
            break;
        case SmtpClient::Falha::Autenticacao:
            Dialogs::Error(QStringLiteral("Erro ao tentar enviar o email para ") + para +
                           (tentativa == 1 ? QStringLiteral(" 1ª Tentativa") : QStringLiteral(" 2ª Tentativa")));
            Dialogs::Error(naoEnviou);
            return false;
        case SmtpClient::Falha::Mensagem:
        case SmtpClient::Falha::Conexao:
        case SmtpClient::Falha::Certificado:
            // These three carry their own explanation in r.erro, so the text about attempts is not
            // used.
            Dialogs::Error(r.erro);
            return false;
        }
        atualizarTela();
    }
    return false;
}

ContaEmail ContaEmailEmpresa(Connection &c, int empresa)
{
    Query q(&c);
    q.setSQL(QStringLiteral("SELECT NFESMTP, NFESMTP_PORTA, NFESMTP_USUARIO, NFESMTP_SENHA, NFESMTP_SSL, "
                            "NFESMTP_CONFIRMACAO, SMTP_SERVIDOR FROM EMPRESA WHERE EMPRESA = :EMPRESA"));
    q.setParam(QStringLiteral("EMPRESA"), empresa);
    q.Open();
    ContaEmail conta;
    // No such company: the account goes back with encontrada false, which ProblemaContaEmail
    // reports as a missing server.
    if (q.IsEmpty())
        return conta;
    conta.encontrada = true;
    conta.host = texto(q, "NFESMTP");
    conta.porta = texto(q, "NFESMTP_PORTA");
    conta.usuario = texto(q, "NFESMTP_USUARIO");
    // One letter is kept, so "Sim" becomes "S"; ProblemaContaEmail compares confirmacao with
    // exactly that letter.
    conta.ssl = texto(q, "NFESMTP_SSL").left(1);
    conta.confirmacao = texto(q, "NFESMTP_CONFIRMACAO").left(1);
    conta.servidor = texto(q, "SMTP_SERVIDOR");
    const QString selada = texto(q, "NFESMTP_SENHA");
    if (!selada.isEmpty()) {
        // A password that cannot be unsealed must not stop the loading: senha stays empty and the
        // reason waits in problemaSenha, which matters only if the account logs in.
        try {
            conta.senha = Deployment::current().unseal(selada);
        } catch (const std::exception &) {
            conta.problemaSenha =
                QStringLiteral("A senha da conta de email gravada no cadastro da empresa não pôde ser lida com a chave "
                               "desta instalação.\rInforme a senha novamente em Parametros | Cadastro Empresa.");
        }
    }
    return conta;
}

namespace {

// Compares as numbers when both texts are numbers, so "0587" equals "587"; otherwise as trimmed
// text, so two empty ports are equal.
bool mesmaPorta(const QString &a, const QString &b)
{
    bool okA = false, okB = false;
    const int pa = a.trimmed().toInt(&okA), pb = b.trimmed().toInt(&okB);
    return okA && okB ? pa == pb : a.trimmed() == b.trimmed();
}

} // namespace

bool ContaDigitadaParaEnvio(const ContaSmtp &guardada, const ContaSmtp &digitada, ContaSmtp *usar, QString *recusa)
{
    ContaSmtp r{digitada.host.trimmed(), digitada.porta.trimmed(), digitada.usuario.trimmed(), digitada.senha};
    // The password is tested untrimmed: one made of spaces counts as typed and skips the
    // comparison with the stored account.
    if (r.senha.isEmpty()) {
        const bool mesmaConta = r.host.compare(guardada.host.trimmed(), Qt::CaseInsensitive) == 0 &&
                                mesmaPorta(r.porta, guardada.porta) &&
                                r.usuario.compare(guardada.usuario.trimmed(), Qt::CaseInsensitive) == 0;
        // Refusal leaves *usar untouched. Example: with "smtp.a" and port 587 stored, typing
        // "SMTP.A" and "587" for the same user still matches, while port 465 without a password is
        // refused.
        if (!mesmaConta) {
            if (recusa)
                *recusa = QStringLiteral("A senha gravada da conta de email só é usada com o servidor, a porta e o "
                                         "usuário gravados.\rPara enviar por outro servidor, porta ou usuário, "
                                         "informe a senha.");
            return false;
        }
        r.senha = guardada.senha;
    }
    // Written last from the local copy, so usar may point to one of the two input accounts. Both
    // output pointers may be null.
    if (usar)
        *usar = r;
    if (recusa)
        recusa->clear();
    return true;
}

QString ProblemaContaEmail(const ContaEmail &conta)
{
    const QString onde = QStringLiteral("\rA conta de email fica em Parametros | Cadastro Empresa.");
    if (!conta.encontrada || conta.host.isEmpty())
        return QStringLiteral("O servidor de email (SMTP) da empresa não está informado.") + onde;
    if (conta.usuario.isEmpty())
        return QStringLiteral("O usuário da conta de email da empresa não está informado.") + onde;
    if (conta.confirmacao.compare(QLatin1String("S"), Qt::CaseInsensitive) == 0) {
        // Must come before the test for an empty password: senha is empty in both cases, and this
        // text tells the user the real cause.
        if (!conta.problemaSenha.isEmpty())
            return conta.problemaSenha;
        if (conta.senha.isEmpty())
            return QStringLiteral("A senha da conta de email da empresa não está informada.") + onde;
    }
    return {};
}

QString NomeRemetenteAutomatico()
{
    // A setting that is blank or cannot be read falls back to the trade name, so the caller gets
    // no exception from the lookup.
    try {
        const QString nome = Deployment::current().value(QStringLiteral("EMAIL/NOME_REMETENTE")).trimmed();
        if (!nome.isEmpty())
            return nome;
    } catch (const std::exception &) {
    }
    return EmpresaFantasia.trimmed();
}
