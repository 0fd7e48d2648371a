/*
 * Builds the HTML page of a service order, saves it and fills the shared e-mail variables.
 * PrepararEmailOS runs the whole path: the order is copied from the module, LerPaginaOS adds
 * company and customer data, LinhasHtmlOS turns that into lines and GravarHtmlOS saves them.
 * MensagemEmailOS takes the attachment path from CaminhoHtmlOS, the same function that names the
 * saved file, so the two agree. The page and the message are both made from one PaginaOS, so they
 * describe the same state of the order.
 */
#include "service_order_html.h"

#include "services/data/service_data_module.h"

#include "sales/prints/order_print_rows.h"

#include "core/config/deployment.h"
#include "core/data/connection.h"
#include "core/data/named_statement.h"
#include "core/kernel/working_context.h"
#include "core/report/format_float.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <stdexcept>

using namespace sql_nomeado;

namespace {

// Escapes text for HTML. The tag helpers below insert their argument as it is, so free text must
// pass through here before it reaches them; a name with "<" in it would otherwise break the page.
QString h(const QString &s) { return s.toHtmlEscaped(); }
QString h5(const QString &s) { return QStringLiteral("<h5>") + s + QStringLiteral("</h5>"); }
QString td(const QString &s) { return QStringLiteral("<td>") + s + QStringLiteral("</td>"); }
QString direita(const QString &s)
{
    return QStringLiteral("  <td style=\"text-align:right\" bgcolor=\"#F0F0F0\">") + s + QStringLiteral("</td>");
}
QString esquerda(const QString &s)
{
    return QStringLiteral("  <td style=\"text-align:left\" bgcolor=\"#F0F0F0\">") + s + QStringLiteral("</td>");
}
const char *const kTabelaLinhas = "<table width=\"1000\" border=\"1\" bgcolor=\"#D8D8D8\">";

// a quantity counts as a whole number (half to even) and shows three places
QString quantidade(const Decimal &q) { return FormatFloat(QStringLiteral("0.000"), q.roundHalfEven(0), QChar(), QLatin1Char('.')); }
QString dinheiro(const Decimal &v) { return FormatFloat(QStringLiteral("0.00"), v); }
// Three is the least width, not a limit: 7 shows as "007" and 1234 stays "1234".
QString item(int i) { return QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0')); }

// The table opened here is left open on purpose of its callers: they either close it at once or
// add further rows first. Every call therefore needs a closing table tag after it.
void contagem(QStringList &l, size_t n)
{
    l << QStringLiteral("<table>") << QStringLiteral("<tr>")
      << QStringLiteral("<td style=\"text-align:left\">%1 Item(s)</td>").arg(n) << QStringLiteral("</tr>");
}

} // namespace

// The order's fields and lines are taken from o as they are; the database is asked only for the
// company's name and the customer's row.
PaginaOS LerPaginaOS(Connection &c, const OrdemCarregada &o)
{
    PaginaOS p;
    p.ordem = o;
    TransactionScope tx(c, TransactionScope::Modo::Leitura);
    LinhaLida e(c, QStringLiteral("SELECT FANTASIA FROM EMPRESA WHERE EMPRESA = :EMPRESA"));
    // Without a matching row the company name stays empty and the page is still made.
    if (e.p("EMPRESA", EmpresaAtual).abrir())
        p.empresa = e.t("FANTASIA");
    const ClienteImpressao k = LerClienteImpressao(c, o.cliente);
    tx.commit();
    p.fantasia = k.fantasia;
    p.pessoa = k.pessoa;
    p.cnpj = k.cnpj;
    p.cpf = k.cpf;
    p.cidade = k.nomeCidade;
    p.uf = k.uf;
    p.bairro = k.bairro;
    p.endereco = k.endereco;
    p.numero = k.numero;
    p.email = k.email;
    return p;
}

QStringList LinhasHtmlOS(const PaginaOS &p)
{
    const OrdemCarregada &o = p.ordem;
    QStringList l;
    l << QStringLiteral("<!DOCTYPE html>") << QStringLiteral("<html>") << QStringLiteral("<head>")
      << QStringLiteral("<meta charset=\"utf-8\">")
      << QStringLiteral("<title>Ordem Serviço ") + QString::number(o.numero) + QStringLiteral("</title>")
      << QStringLiteral("</head>") << QStringLiteral("<body>");
    l << h5(QStringLiteral("Empresa:") + h(p.empresa));
    l << h5(QStringLiteral("Ordem Serviço:") + QString::number(o.numero));
    l << h5(QStringLiteral("Transação:") + h(o.nomeTransacao));
    l << h5(QStringLiteral("Forma Pagamento:") + h(o.nomeFormaPgto));
    l << h5(QStringLiteral("Espécie:") + h(o.nomeEspecie));
    l << h5(QStringLiteral("Cliente:") + h(p.fantasia));
    // Only "F", in either case, selects the CPF; any other value, an empty one included, shows the
    // CNPJ.
    l << (p.pessoa.toUpper() == QLatin1String("F") ? h5(QStringLiteral("CPF:") + h(p.cpf))
                                                   : h5(QStringLiteral("CNPJ:") + h(p.cnpj)));
    // An invalid date formats as an empty string, so an order without an entry date shows just the
    // label.
    l << h5(QStringLiteral("Emissão:") + o.entrada.toString(QStringLiteral("dd/MM/yyyy")));
    l << h5(QStringLiteral("Cidade:") + h(p.cidade) + QLatin1Char(' ') + h(p.uf));
    l << h5(QStringLiteral("Bairro:") + h(p.bairro));
    l << h5(QStringLiteral("Endereço:") + h(p.endereco) + QLatin1Char(' ') + h(p.numero));

    l << QStringLiteral("<table>") << QStringLiteral("<tr>") << td(QStringLiteral("Objeto")) << td(h(o.nomeObjeto))
      << QStringLiteral("</tr>") << QStringLiteral("<tr>") << td(QStringLiteral("Identificação")) << td(h(o.identificacao))
      << QStringLiteral("</tr>") << QStringLiteral("</table>");

    // The totals are added up from the line totals as the rows are written, not taken from the
    // order's totalCalculado, so they agree with the rows on the page.
    Decimal totalProdutos, totalServicos;
    l << QString::fromLatin1(kTabelaLinhas) << QStringLiteral("<tr>");
    // The accented headings are narrow literals and are read as UTF-8; fromLatin1 would show each
    // accented letter as two characters.
    for (const char *c : {"Item", "Produto", "Referência", "Descrição", "Medida", "Marca", "Quantidade", "Valor", "Desconto", "Total"})
        l << td(QString::fromUtf8(c));
    l << QStringLiteral("</tr>");
    for (const LinhaOSCarregada &x : o.produtos) {
        l << QStringLiteral("<tr>") << direita(item(x.item)) << direita(QString::number(x.codigo)) << direita(h(x.referencia))
          << esquerda(h(x.descricao)) << esquerda(h(x.medida)) << esquerda(h(x.marca)) << direita(quantidade(x.qtd))
          << direita(dinheiro(x.valor)) << direita(dinheiro(x.desconto)) << direita(dinheiro(x.total))
          << QStringLiteral("</tr>");
        totalProdutos += x.total;
    }
    l << QStringLiteral("</table>");
    // The count's table holds nothing more for the products, so it is closed right away.
    contagem(l, o.produtos.size());
    l << QStringLiteral("</table>");

    l << QString::fromLatin1(kTabelaLinhas) << QStringLiteral("<tr>");
    for (const char *c : {"Item", "Serviço", "Descrição", "Quantidade", "Valor", "Desconto", "Total"})
        l << td(QString::fromUtf8(c));
    l << QStringLiteral("</tr>");
    for (const LinhaOSCarregada &x : o.servicos) {
        l << QStringLiteral("<tr>") << direita(item(x.item)) << direita(QString::number(x.codigo)) << esquerda(h(x.descricao))
          << direita(quantidade(x.qtd)) << direita(dinheiro(x.valor)) << direita(dinheiro(x.desconto))
          << direita(dinheiro(x.total)) << QStringLiteral("</tr>");
        totalServicos += x.total;
    }
    l << QStringLiteral("</table>");
    // Here the count's table stays open: the three total rows go into it, and the closing tag
    // comes with the end of the page.
    contagem(l, o.servicos.size());
    const QString mascara = QStringLiteral("###,##0.00");
    // Products of 150.00 and services of 80.00 give a general total of 230.00. std::pair deduces
    // each label as a const char pointer, which lets labels of different lengths share one list.
    for (const auto &[rotulo, v] : {std::pair{"Total Produto R$: ", totalProdutos}, std::pair{"Total Serviço R$: ", totalServicos},
                                    std::pair{"Total Geral   R$: ", totalProdutos + totalServicos}})
        l << QStringLiteral("<tr>")
          << QStringLiteral("<td style=\"text-align:right\"> ") + QString::fromUtf8(rotulo) + FormatFloat(mascara, v) +
                 QStringLiteral("</td>")
          << QStringLiteral("</tr>");
    l << QStringLiteral("</table>") << QStringLiteral("</body>") << QStringLiteral("</html>");
    return l;
}

// The name is the same for every order, so each saved page replaces the one before it.
QString CaminhoHtmlOS() { return Deployment::current().mapDriveC(QStringLiteral("c:\\html\\servico.html")); }

void GravarHtmlOS(const QString &caminho, const QStringList &linhas)
{
    const QString pasta = QFileInfo(caminho).absolutePath();
    // mkpath also succeeds when the folder already exists. The message is stored as UTF-8, which
    // is how mostrandoErro reads it back.
    if (!QDir().mkpath(pasta))
        throw std::runtime_error(
            QStringLiteral("Não foi possível criar a pasta %1").arg(QDir::toNativeSeparators(pasta)).toStdString());
    // QSaveFile writes to a temporary file and puts it in place only on commit. Leaving by an
    // exception before that discards the new text and keeps the previous page.
    QSaveFile f(caminho);
    if (!f.open(QIODevice::WriteOnly))
        throw std::runtime_error(QStringLiteral("Não foi possível gravar o arquivo %1: %2")
                                     .arg(QDir::toNativeSeparators(caminho), f.errorString())
                                     .toStdString());
    // The results of the single writes need no test here: QSaveFile remembers a failed write and
    // makes commit return false. The file is opened without the Text flag, so CR LF is added by
    // hand.
    for (const QString &l : linhas)
        f.write((l + QStringLiteral("\r\n")).toUtf8());
    if (!f.commit())
        throw std::runtime_error(QStringLiteral("Não foi possível gravar o arquivo %1: %2")
                                     .arg(QDir::toNativeSeparators(caminho), f.errorString())
                                     .toStdString());
}

MensagemOS MensagemEmailOS(const PaginaOS &p, const QString &emailEmpresa, const QDateTime &agora)
{
    MensagemOS m;
    // An address made only of blanks counts as missing and falls back to the company name.
    m.remetente = emailEmpresa.trimmed().isEmpty() ? p.empresa : emailEmpresa.trimmed();
    m.destinatario = p.email;
    m.texto = QStringLiteral("Segue anexo");
    // Date and time come from the one moment passed in, so they cannot fall on either side of
    // midnight.
    m.assunto = QStringLiteral("Informativo ") + agora.date().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("  -  ") +
                agora.time().toString(QStringLiteral("hh:mm:ss"));
    m.anexo1 = CaminhoHtmlOS();
    return m;
}

void PrepararEmailOS(Connection &c, TDMServico &m)
{
    const PaginaOS p = LerPaginaOS(c, OrdemDoModulo(m));
    QString emailEmpresa;
    {
        // This read comes after the transaction of LerPaginaOS has ended. If no row is found, the
        // address stays empty and MensagemEmailOS uses the company name.
        LinhaLida e(c, QStringLiteral("SELECT EMAIL FROM EMPRESA WHERE EMPRESA = :EMPRESA"));
        if (e.p("EMPRESA", EmpresaAtual).abrir())
            emailEmpresa = e.t("EMAIL");
    }
    const MensagemOS msg = MensagemEmailOS(p, emailEmpresa, QDateTime::currentDateTime());
    GravarHtmlOS(CaminhoHtmlOS(), LinhasHtmlOS(p));
    // These variables are shared and keep their values between e-mails. The copy address is
    // cleared and the second attachment overwritten with an empty one, so that nothing from an
    // earlier message goes out with this order.
    EmailRemetente = msg.remetente;
    EmailDestinatario = msg.destinatario;
    EmailCopia.clear();
    EmailMensagem = msg.texto;
    EmailAssunto = msg.assunto;
    EmailAnexo1 = msg.anexo1;
    EmailAnexo2 = msg.anexo2;
}
