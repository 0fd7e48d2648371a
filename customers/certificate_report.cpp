/*
 * Reads one company's certificates that expire in a period into plain rows, then turns such rows
 * into a paged text list or into one e-mail per row. LerCertificados feeds both, and the printing
 * depends on its order, because a new group starts wherever the city code changes from one row to
 * the next. The mailing takes the company's contact data and the account as arguments, so the
 * caller reads both beforehand. Nothing is kept here between calls.
 */
#include "certificate_report.h"

#include "core/admin/installation_settings.h"
#include "core/data/query.h"
#include "core/korvat/korvat.h"
#include "core/net/email_sending.h"
#include "core/report/text_report.h"

namespace {

constexpr int kColunas = 96;
// The last line on which a city heading or a row may start. The page has 66 lines, and the rest is
// room for the closing rules and counts, which are written without a page check.
constexpr int kLimite = 59;

// Only a value starting with N or n switches the option off; a setting that is not there falls
// back to S and counts as on.
bool ligado(const char *chave) { return !AjusteInstalacao(chave, QStringLiteral("S")).startsWith(QLatin1Char('N'), Qt::CaseInsensitive); }

QString registros(int n) { return QString::number(n) + QStringLiteral(" registro(S)"); }

} // namespace

// The text must fit the pattern and also be a day of the calendar: 31/02/2024 fits the pattern but
// is refused. The exception leaves no invalid date for the callers to test.
QDate DataDigitada(const QString &texto)
{
    const QDate d = QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid())
        throw ConvertError(QStringLiteral("'%1' não é uma data válida").arg(texto.trimmed()));
    return d;
}

// Without a partner the condition is left out and every partner's sales come back. A partner of 0
// is still a condition and asks for the sales of partner 0.
std::vector<LinhaCertificado> LerCertificados(Connection &c, int empresa, const QDate &inicio, const QDate &fim,
                                              std::optional<int> parceiro)
{
    Query q(&c);
    // The partner is a CLIENTE row too, hence the second join on that table. All joins are inner,
    // so a sale whose customer, partner or city has no row is left out. The entry number closes
    // the order, so that sales of customers with the same name keep a fixed sequence.
    q.setSQL(QStringLiteral(
                 "SELECT CL.CIDADE, CI.DESCRICAO AS NOME_CIDADE, CI.UF, C.CLIENTE, CL.PESSOA AS TIPO_CERTIFICADO, "
                 "CL.RAZAO, CL.FONEI AS FONE, CL.EMAIL, CL.CONTATO, C.EMISSAO, C.VENCIMENTO, C.TIPO, C.PROTOCOLO, "
                 "C.PARCEIRO, P.EMAIL AS PARCEIRO_EMAIL FROM CERTIFICADO C "
                 "JOIN CLIENTE CL ON CL.CLIENTE = C.CLIENTE JOIN CLIENTE P ON P.CLIENTE = C.PARCEIRO "
                 "JOIN CIDADE CI ON CI.CIDADE = CL.CIDADE "
                 "WHERE C.EMPRESA = :EMPRESA AND C.VENCIMENTO BETWEEN :INICIO AND :FIM") +
             (parceiro ? QStringLiteral(" AND C.PARCEIRO = :PARCEIRO") : QString()) +
             QStringLiteral(" ORDER BY CI.DESCRICAO, CL.RAZAO, C.LANCAMENTO"));
    q.setParam(QStringLiteral("EMPRESA"), empresa);
    q.setParam(QStringLiteral("INICIO"), inicio);
    q.setParam(QStringLiteral("FIM"), fim);
    // Bound under the same condition that put :PARCEIRO into the text; without it the statement
    // has no such parameter.
    if (parceiro)
        q.setParam(QStringLiteral("PARCEIRO"), *parceiro);
    q.Open();
    std::vector<LinhaCertificado> r;
    for (const Row &row : q.rows()) {
        // These read the current row by column alias, so the select list can be reordered freely,
        // but an alias renamed there must be renamed below as well. Texts come trimmed, which lets
        // later code test for an empty e-mail directly.
        auto t = [&](const char *c) { return dbvalue::toString(row[size_t(q.fieldIndex(QLatin1String(c)))]).trimmed(); };
        auto n = [&](const char *c) { return int(dbvalue::toInt(row[size_t(q.fieldIndex(QLatin1String(c)))])); };
        auto d = [&](const char *c) { return dbvalue::toDate(row[size_t(q.fieldIndex(QLatin1String(c)))]); };
        LinhaCertificado l;
        l.cidade = n("CIDADE");
        l.nomeCidade = t("NOME_CIDADE");
        l.uf = t("UF");
        l.cliente = n("CLIENTE");
        l.tipoCertificado = t("TIPO_CERTIFICADO");
        l.razao = t("RAZAO");
        l.fone = t("FONE");
        l.email = t("EMAIL");
        l.contato = t("CONTATO");
        l.emissao = d("EMISSAO");
        l.vencimento = d("VENCIMENTO");
        l.tipo = t("TIPO");
        l.protocolo = t("PROTOCOLO");
        l.parceiro = n("PARCEIRO");
        l.parceiroEmail = t("PARCEIRO_EMAIL");
        r.push_back(l);
    }
    return r;
}

// L is the next free line of the body, shared by the loops and the page handler. Whatever writes
// to the body must move L on by the lines it used, or the next write lands on top of it.
void ImprimirCertificados(TextReport &rel, const std::vector<LinhaCertificado> &linhas, const QString &fantasia,
                          const QString &periodoInicio, const QString &periodoFim, const QDateTime &agora)
{
    const QString regua(kColunas, QLatin1Char('-'));
    rel.TamanhoQteLinhas = 66;
    rel.TamanhoQteColunas = kColunas;
    rel.OpcoesPreview.Preview = true;
    rel.OpcoesPreview.PreviewZoom = 159;
    int L = 5;
    rel.OnNewPage = [&](int pagina) {
        rel.Imp(1, 1, regua);
        rel.Imp(2, 1, fantasia);
        // The label and three digits fill columns 77 to 87, clear of the time at 90; the issue
        // date on the next line ends at 94, within the 96 columns.
        rel.Imp(2, 77, QStringLiteral("PAGINA.:") + PadL(QString::number(pagina), 3, QLatin1Char('0')));
        rel.Imp(2, 90, agora.time().toString(QStringLiteral("hh:mm")));
        rel.Imp(3, 1, QStringLiteral("RELATÓRIO CERTIFICADO NO PERIODO ") + periodoInicio + QStringLiteral(" A ") + periodoFim);
        rel.Imp(3, 77, QStringLiteral("EMISSÃO:") + agora.date().toString(QStringLiteral("dd/MM/yyyy")));
        rel.Imp(4, 1, regua);
        L = 5;
    };
    rel.Abrir();
    // Has to run before a write, not after it, so that a page is started when there is something
    // to put on it.
    const auto verificarPagina = [&] {
        if (L > kLimite)
            rel.Novapagina();
    };
    // There is no increment here because the inner loop moves i. It runs at least once, since the
    // first row it tests is `primeira` itself, so the outer loop ends. An empty list goes straight
    // to the total, printed as 0.
    for (size_t i = 0; i < linhas.size();) {
        const LinhaCertificado &primeira = linhas[i];
        verificarPagina();
        rel.ImpF(L, 1,
                 QStringLiteral("CIDADE :") + PadL(QString::number(primeira.cidade), 5, QLatin1Char('0')) +
                     QStringLiteral("-") + primeira.nomeCidade,
                 Estilo::Negrito);
        rel.Imp(L + 1, 1, regua);
        L += 2;
        int grupo = 0;
        // Takes the run of rows with the same city code. With the codes 10, 10, 25 the first pass
        // stops at i = 2 with a count of 2, the second at i = 3 with a count of 1.
        for (; i < linhas.size() && linhas[i].cidade == primeira.cidade; ++i, ++grupo) {
            const LinhaCertificado &l = linhas[i];
            verificarPagina();
            // each value within the cells up to the next column, so that
            // no write covers the one before it
            const int c = Estilo::Cpi17;
            rel.ImpF(L, 1, PadL(QString::number(l.cliente), 5), c);
            rel.ImpF(L, 6, PadL(l.razao.left(24), 24, QLatin1Char(' '), PadDireita), c);
            rel.ImpF(L, 30, l.tipoCertificado.left(1), c);
            rel.ImpF(L, 34, l.vencimento.toString(QStringLiteral("dd/MM/yyyy")), c);
            rel.ImpF(L, 44, l.protocolo.left(10), c);
            // Starting at 54, 36 characters end at 89, just before the phone at 90. In the same
            // way the 24 of the name end at 29 and the 10 of the date at 43, so widening one value
            // means moving those to its right.
            rel.ImpF(L, 54, l.email.left(36), c);
            rel.ImpF(L, 90, l.fone.left(8), c);
            ++L;
        }
        rel.Imp(L, 1, regua);
        rel.ImpF(L + 1, 1, registros(grupo), Estilo::Negrito);
        L += 3;
    }
    rel.Imp(L, 1, regua);
    rel.ImpF(L + 1, 1, registros(int(linhas.size())), Estilo::Negrito);
    rel.Fechar();
}

// `empresa` must name an existing company, since the fields are read right after the query opens.
ContatoEmpresa ContatoDaEmpresa(Connection &c, int empresa)
{
    Query q(&c);
    q.setSQL(QStringLiteral("SELECT FANTASIA, FONE, EMAIL, HOMEPAGE FROM EMPRESA WHERE EMPRESA = :EMPRESA"));
    q.setParam(QStringLiteral("EMPRESA"), empresa);
    q.Open();
    auto t = [&](const char *col) { return dbvalue::toString(q.value(QString::fromLatin1(col))).trimmed(); };
    // Filled by position, so this order must follow the members of ContatoEmpresa.
    return {t("FANTASIA"), t("FONE"), t("EMAIL"), t("HOMEPAGE")};
}

// The empty strings become blank lines. The join puts line ends between the parts only, so the
// last one is added by hand.
QString CorpoAvisoCertificado(const LinhaCertificado &l, const ContatoEmpresa &empresa)
{
    return QStringList{QStringLiteral("Prezado cliente: ") + l.razao,
                       QStringLiteral("informamos que seu certificado estará expirando em: ") +
                           l.vencimento.toString(QStringLiteral("dd/MM/yyyy")),
                       QString(),
                       QString(),
                       QStringLiteral("Obs: nos casos de certificados A1 esse prazo poderá ter variação."),
                       QString(),
                       QStringLiteral("Entre em contato conosco através do fone: ") + empresa.fone,
                       QString(),
                       empresa.email,
                       QString(),
                       empresa.homepage}
               .join(QStringLiteral("\r\n")) +
           QStringLiteral("\r\n");
}

// Host and user have no fallback here; the form declines to send while either is empty. The
// password is read through SegredoInstalacao, unlike the plain settings.
ContaAvisoCertificado ContaAvisoCertificadoDaInstalacao()
{
    ContaAvisoCertificado c;
    c.host = AjusteInstalacao("CERTIFICADO_AVISO/SMTP");
    c.porta = AjusteInstalacao("CERTIFICADO_AVISO/PORTA", QStringLiteral("465"));
    c.usuario = AjusteInstalacao("CERTIFICADO_AVISO/USUARIO");
    c.tls = ligado("CERTIFICADO_AVISO/TLS");
    c.autenticacao = ligado("CERTIFICADO_AVISO/AUTENTICACAO");
    c.senha = SegredoInstalacao("CERTIFICADO_AVISO/SENHA");
    return c;
}

QStringList EnviarAvisosCertificado(const std::vector<LinhaCertificado> &linhas, const QString &copia,
                                    const ContatoEmpresa &empresa, const ContaAvisoCertificado &conta,
                                    const std::function<void(const QString &)> &status)
{
    // `status` is empty by default, and calling an empty std::function throws.
    const auto informar = [&](const QString &s) {
        if (status)
            status(s);
    };
    // EnviarEmail takes its switches as the texts S and N, not as bool.
    const QString sim = QStringLiteral("S"), nao = QStringLiteral("N");
    QStringList enviados;
    for (const LinhaCertificado &l : linhas) {
        if (l.email.isEmpty())
            continue;
        // Customer and copy travel in one string, parted by a semicolon, and this whole string is
        // what the result lists. Without a copy it ends in the semicolon.
        const QString para = l.email + QStringLiteral(";") + copia.trimmed();
        informar(QStringLiteral("Autenticando ") + conta.usuario);
        informar(QStringLiteral("Enviando: ") + para);
        if (EnviarEmail(empresa.fantasia, conta.usuario, conta.senha, conta.autenticacao ? sim : nao, conta.host,
                        conta.tls ? sim : nao, QString(), conta.porta, CorpoAvisoCertificado(l, empresa), para,
                        QStringLiteral("Certificação Digital"), QString(), QString())) {
            informar(QStringLiteral("Enviado com sucesso !!! ") + para);
            enviados << para;
        } else {
            // A refused notice is reported and left out of the result, and the loop goes on to the
            // next row.
            informar(QStringLiteral("Erro..."));
        }
    }
    return enviados;
}
