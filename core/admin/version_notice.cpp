/*
 * Builds a release notice from the installation settings and the versao and cliente tables, and
 * mails it. MontarAvisoVersao gathers everything about the release and its customers into one
 * object; EnviarAvisoVersao then needs only that object and an account, and reads no table itself.
 * The account and the download addresses come through AjusteInstalacao, so a missing setting shows
 * up as an empty text or a default.
 */
#include "version_notice.h"

#include "installation_settings.h"

#include "core/data/query.h"
#include "core/forms/search_sql.h"
#include "core/kernel/working_context.h"
#include "core/net/email_sending.h"

namespace {

QString texto(const Row &r, int i) { return dbvalue::toString(r[i]).trimmed(); }

} // namespace

QStringList SistemasDaInstalacao()
{
    QStringList r;
    // Blank pieces are dropped, so "ERP, ,LUMETRA," gives ERP and LUMETRA.
    for (const QString &s : AjusteInstalacao("VERSAO_AVISO/SISTEMAS", QStringLiteral("ERP,DRAVENOR,LUMETRA")).split(QLatin1Char(',')))
        if (!s.trimmed().isEmpty())
            r << s.trimmed();
    return r;
}

EnderecosAtualizacao EnderecosDaInstalacao()
{
    EnderecosAtualizacao e;
    // The folder is joined as it stands, so the setting must end with its own separator:
    // "atualiza/" gives "atualiza/ERP.exe".
    e.programa = AjusteInstalacao("VERSAO_AVISO/PASTA_DOWNLOAD") + QStringLiteral("ERP") + QStringLiteral(".exe");
    e.atualizador = AjusteInstalacao("VERSAO_AVISO/ATUALIZADOR");
    e.arquivo = AjusteInstalacao("VERSAO_AVISO/ARQUIVO_ATUALIZADOR", QStringLiteral("Atualizador.exe"));
    return e;
}

QString MensagemAviso(const EnderecosAtualizacao &e, const QString &documentacao)
{
    return QStringList{QStringLiteral("Segue em anexo o procedimento para realizar a atualização"),
                       QStringLiteral("disponível no site"),
                       e.programa,
                       QStringLiteral("aplicativo para atualição"),
                       e.atualizador,
                       QString(),
                       e.arquivo + QStringLiteral(" na pasta do sistema"),
                       documentacao}
        .join(QLatin1Char('\n'));
}

AvisoVersao MontarAvisoVersao(Connection &c, const QString &sistema, const EnderecosAtualizacao &enderecos)
{
    AvisoVersao a;
    a.sistema = sistema.trimmed();
    Query q(&c);
    // max() answers one row even when the system has no release; its value is then null.
    q.setSQL(QStringLiteral("select max(release_sistema) as ultima_release from versao where sistema = :sistema"));
    q.setParam(QStringLiteral("sistema"), a.sistema);
    q.Open();
    a.release = dbvalue::toString(q.value(QStringLiteral("ULTIMA_RELEASE"))).trimmed();

    // Needs the release found above, since versao and documentacao belong to that one row.
    q.setSQL(QStringLiteral("select versao,documentacao from versao where sistema = :sistema and release_sistema = :release"));
    q.setParam(QStringLiteral("sistema"), a.sistema);
    q.setParam(QStringLiteral("release"), a.release);
    q.Open();
    a.versao = dbvalue::toString(q.value(QStringLiteral("VERSAO"))).trimmed();
    a.documentacao = dbvalue::toString(q.value(QStringLiteral("DOCUMENTACAO")));
    a.mensagem = MensagemAviso(enderecos, a.documentacao);
    a.assunto = a.sistema + QStringLiteral(" Versão ") + a.versao + QStringLiteral(" release ") + a.release;

    // the code as typed, not as a pattern ("%" or "_" in it match themselves)
    q.setSQL(QStringLiteral("select cliente,ativo,fantasia,email,sistema from cliente where sistema like :SISTEMA "
                            "escape '\\' order by cliente"));
    // The pattern matches the code anywhere in the column, so LUMETRA finds a customer with
    // "ERP,LUMETRA". EscaparLike has to use the same escape character as the SQL clause.
    q.setParam(QStringLiteral("SISTEMA"), QStringLiteral("%") + EscaparLike(a.sistema) + QStringLiteral("%"));
    q.Open();
    // Columns are read by position, so the select list and the field order of ClienteAviso must
    // change together.
    for (const Row &r : q.rows())
        a.clientes.push_back({int(dbvalue::toInt(r[0])), texto(r, 1), texto(r, 2), texto(r, 3), texto(r, 4)});
    return a;
}

ContaAviso ContaAvisoDaInstalacao()
{
    ContaAviso c;
    c.host = AjusteInstalacao("VERSAO_AVISO/SMTP");
    c.porta = AjusteInstalacao("VERSAO_AVISO/PORTA", QStringLiteral("465"));
    c.usuario = AjusteInstalacao("VERSAO_AVISO/USUARIO");
    c.destinatario = AjusteInstalacao("VERSAO_AVISO/DESTINATARIO");
    c.senha = SegredoInstalacao("VERSAO_AVISO/SENHA");
    return c;
}

QStringList EnviarAvisoVersao(const AvisoVersao &aviso, const ContaAviso &conta, const QString &anexo)
{
    QStringList enderecos;
    // Customers sharing an address get one message; upper and lower case count as equal, and the
    // first spelling is kept.
    for (const ClienteAviso &cliente : aviso.clientes)
        if (!cliente.email.isEmpty() && !enderecos.contains(cliente.email, Qt::CaseInsensitive))
            enderecos << cliente.email;
    // Added without the duplicate test, so this copy goes out even when a customer has the same
    // address.
    if (!conta.destinatario.isEmpty())
        enderecos << conta.destinatario;
    QStringList enviados;
    // A failed address is left out of the answer and the loop goes on with the next one.
    for (const QString &para : enderecos)
        if (EnviarEmail(EmpresaFantasia, conta.usuario, conta.senha, QStringLiteral("S"), conta.host,
                        QStringLiteral("S"), aviso.sistema, conta.porta, aviso.mensagem, para, aviso.assunto, anexo,
                        QString()))
            enviados << para;
    return enviados;
}
