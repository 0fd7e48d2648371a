#include "order_mail.h"

#include "core/config/deployment.h"
#include "core/data/connection.h"
#include "core/data/named_statement.h"
#include "core/kernel/working_context.h"
#include "core/report/format_float.h"
#include "core/utils/fixed_record.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLocale>

#include <stdexcept>

using namespace sql_nomeado;

namespace email_pedido
{

PedidoHtml LerPedidoHtml(Connection &c, int empresa, int pedido)
{
    TransactionScope tx(c, TransactionScope::Modo::Leitura);
    PedidoHtml p;
    LinhaLida l(c, QStringLiteral(
                       "SELECT P.PEDIDO, P.EMISSAO, E.FANTASIA AS EMPRESA, T.DESCRICAO AS TRANSACAO, F.DESCRICAO AS PLANO, "
                       "ES.DESCRICAO AS ESPECIE, TR.NOME AS TRANSPORTADOR, V.NOME AS VENDEDOR, V.CELULAR, V.EMAIL AS "
                       "EMAIL_VENDEDOR, C.FANTASIA AS CLIENTE, C.PESSOA, C.CNPJ, C.CPF, CI.DESCRICAO AS CIDADE, CI.UF, "
                       "C.BAIRRO, C.ENDERECO, C.NUMERO, C.EMAIL AS EMAIL_CLIENTE FROM PEDIDO P "
                       "LEFT JOIN EMPRESA E ON E.EMPRESA = P.EMPRESA "
                       "LEFT JOIN TRANSACAO T ON T.EMPRESA = P.EMPRESA AND T.TRANSACAO = P.TRANSACAO "
                       "LEFT JOIN FORMAPGTO F ON F.FORMAPGTO = P.FORMAPGTO LEFT JOIN ESPECIE ES ON ES.ESPECIE = P.ESPECIE "
                       "LEFT JOIN TRANSPORTADOR TR ON TR.TRANSPORTADOR = P.TRANSPORTADOR "
                       "LEFT JOIN VENDEDOR V ON V.VENDEDOR = P.VENDEDOR LEFT JOIN CLIENTE C ON C.CLIENTE = P.CLIENTE "
                       "LEFT JOIN CIDADE CI ON CI.CIDADE = C.CIDADE WHERE P.EMPRESA = :EMPRESA AND P.PEDIDO = :PEDIDO"));
    if (!l.p("EMPRESA", empresa).p("PEDIDO", pedido).abrir())
        throw std::runtime_error(QStringLiteral("Pedido %1 não encontrado na empresa %2.").arg(pedido).arg(empresa).toStdString());
    p.pedido = l.i("PEDIDO");
    p.emissao = l.data("EMISSAO");
    p.empresa = l.t("EMPRESA");
    p.transacao = l.t("TRANSACAO");
    p.plano = l.t("PLANO");
    p.especie = l.t("ESPECIE");
    p.transportador = l.t("TRANSPORTADOR");
    p.vendedor = l.t("VENDEDOR");
    p.celularVendedor = l.t("CELULAR");
    p.cliente = l.t("CLIENTE");
    p.pessoa = l.t("PESSOA");
    p.cnpj = l.t("CNPJ");
    p.cpf = l.t("CPF");
    p.cidade = l.t("CIDADE");
    p.uf = l.t("UF");
    p.bairro = l.t("BAIRRO");
    p.endereco = l.t("ENDERECO");
    p.numero = l.t("NUMERO");
    p.emailCliente = l.t("EMAIL_CLIENTE");
    p.emailVendedor = l.t("EMAIL_VENDEDOR");
    auto i = abrir(c,
                   QStringLiteral("SELECT I.ITEM, I.PRODUTO, PR.DESCRICAO, M.DESCRICAO AS MEDIDA, MA.DESCRICAO AS MARCA, "
                                  "I.QTD, I.VALOR, COALESCE(I.DESCONTO, 0) AS DESCONTO, "
                                  "(I.VALOR - COALESCE(I.DESCONTO, 0)) * I.QTD AS TOTAL FROM PEDIDO_ITEM I "
                                  "LEFT JOIN PRODUTO PR ON PR.EMPRESA = I.EMPRESA AND PR.PRODUTO = I.PRODUTO "
                                  "LEFT JOIN MEDIDA M ON M.MEDIDA = PR.MEDIDA LEFT JOIN MARCA MA ON MA.MARCA = PR.MARCA "
                                  "WHERE I.EMPRESA = :EMPRESA AND I.PEDIDO = :PEDIDO ORDER BY I.ITEM"),
                   {{"EMPRESA", empresa}, {"PEDIDO", pedido}});
    p.itens = LinhasDaLeitura<ItemHtml>(*i, {{"ITEM", &ItemHtml::item},
                                             {"PRODUTO", &ItemHtml::produto},
                                             {"DESCRICAO", &ItemHtml::descricao},
                                             {"MEDIDA", &ItemHtml::medida},
                                             {"MARCA", &ItemHtml::marca},
                                             {"QTD", &ItemHtml::qtd},
                                             {"VALOR", &ItemHtml::valor},
                                             {"DESCONTO", &ItemHtml::desconto},
                                             {"TOTAL", &ItemHtml::total}});
    tx.commit();
    return p;
}

namespace
{
// the database's texts go into the page escaped; the page's own markup as
// the mail programs have always received it
QString h(const QString &s)
{
    QString r = s;
    r.replace(QLatin1Char('&'), QLatin1String("&amp;"));
    r.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    r.replace(QLatin1Char('>'), QLatin1String("&gt;"));
    r.replace(QLatin1Char('"'), QLatin1String("&quot;"));
    return r;
}
QString h5(const QString &s) { return QStringLiteral("<h5>") + s + QStringLiteral("</h5>"); }
QString direita(const QString &s) { return QStringLiteral("  <td align=\"right\" bgcolor=\"#F0F0F0\">") + s + QStringLiteral("</td>"); }
QString esquerda(const QString &s) { return QStringLiteral("  <td align=\"left\"  bgcolor=\"#F0F0F0\">") + s + QStringLiteral("</td>"); }
} // namespace

QStringList LinhasHtmlPedido(const PedidoHtml &p)
{
    QStringList l;
    l << QStringLiteral("<html>") << QStringLiteral("<body>");
    l << h5(QStringLiteral("Empresa:") + h(p.empresa));
    l << h5(QStringLiteral("Pedido:") + QString::number(p.pedido));
    l << h5(QStringLiteral("Transação:") + h(p.transacao));
    l << h5(QStringLiteral("Forma Pagamento:") + h(p.plano));
    l << h5(QStringLiteral("Espécie:") + h(p.especie));
    l << h5(QStringLiteral("Transportador:") + h(p.transportador));
    l << h5(QStringLiteral("Vendedor:") + h(p.vendedor) + QStringLiteral("  Celular:") + h(p.celularVendedor));
    l << h5(QStringLiteral("Cliente:") + h(p.cliente));
    l << (p.pessoa.toUpper() == QLatin1String("F") ? h5(QStringLiteral("CPF:") + h(p.cpf))
                                                   : h5(QStringLiteral("CNPJ:") + h(p.cnpj)));
    l << QStringLiteral("<h5>Emissão:") + p.emissao.toString(QStringLiteral("dd/MM/yyyy"));
    l << h5(QStringLiteral("Cidade:") + h(p.cidade) + QLatin1Char(' ') + h(p.uf));
    l << h5(QStringLiteral("Bairro:") + h(p.bairro));
    l << h5(QStringLiteral("Endereço:") + h(p.endereco) + QLatin1Char(' ') + h(p.numero));
    l << QStringLiteral("<table width= \"1000\" border =\"1\"  bgcolor=\"#D8D8D8\"");
    l << QStringLiteral("<tr>");
    for (const char *c : {"Item", "Produto", "Descrição", "Medida", "Marca", "Quantidade", "Valor", "Desconto", "Total"})
        l << QStringLiteral("<td>") + QString::fromUtf8(c) + QStringLiteral("</td>");
    l << QStringLiteral("</tr>");
    Decimal soma;
    for (const ItemHtml &i : p.itens) {
        l << QStringLiteral("<tr>");
        l << direita(QStringLiteral("%1").arg(i.item, 3, 10, QLatin1Char('0')));
        l << direita(QString::number(i.produto));
        l << esquerda(h(i.descricao)) << esquerda(h(i.medida)) << esquerda(h(i.marca));
        l << direita(FormatFloat(QStringLiteral("0.000"), i.qtd.roundHalfUp(0)));
        l << direita(FormatFloat(QStringLiteral("0.00"), i.valor));
        l << direita(FormatFloat(QStringLiteral("0.00"), i.desconto));
        l << direita(FormatFloat(QStringLiteral("0.00"), i.total));
        soma += i.total;
    }
    const QString fim(21, QLatin1Char(' '));
    l << QStringLiteral("</table>") << QStringLiteral("<table>") << QStringLiteral("<tr>")
      << QStringLiteral("<td align=\"left\" >%1 Item(s)</td>").arg(p.itens.size()) << QStringLiteral("</tr>")
      << QStringLiteral("<tr>")
      << QStringLiteral("<td align=\"right\"> Total R$: ") + FormatFloat(QStringLiteral("###,##0.00"), soma) +
             QStringLiteral("</td>")
      << QStringLiteral("</tr>") << QStringLiteral("</table>") + fim << QStringLiteral("</body>") + fim
      << QStringLiteral("</html>") + fim;
    return l;
}

QString CaminhoHtmlPedido() { return Deployment::current().mapDriveC(QStringLiteral("c:\\html\\pedido.html")); }

void GravarHtmlPedido(const QString &caminho, const QStringList &linhas)
{
    const QString pasta = QFileInfo(caminho).absolutePath();
    if (!QDir().mkpath(pasta))
        throw std::runtime_error(
            QStringLiteral("Não foi possível criar a pasta %1").arg(QDir::toNativeSeparators(pasta)).toStdString());
    RegistroFixo::ArquivoSaida f(caminho);
    for (const QString &l : linhas)
        f.gravar(l);
    f.fechar();
}

Destinatarios DestinatariosPedido(const QString &emailCliente, const QString &emailVendedor)
{
    Destinatarios d;
    const QString cliente = emailCliente.trimmed(), vendedor = emailVendedor.trimmed();
    if (!cliente.isEmpty()) {
        d.destinatario = cliente;
        if (!vendedor.isEmpty()) {
            d.copia = vendedor;
            d.destinatario = cliente + QLatin1Char(';') + vendedor;
        }
    }
    if (!vendedor.isEmpty())
        d.destinatario = vendedor;
    return d;
}

QString RemetenteFixoPedido()
{
    QString v;
    try {
        v = Deployment::current().value(QStringLiteral("EMAIL/REMETENTE_PEDIDO")).trimmed();
    } catch (const std::exception &) {
    }
    return v.isEmpty() ? EmpresaFantasia : v;
}

Mensagem MensagemPedido(Etapa etapa, const PedidoHtml &p, const QString &remetente, const QDateTime &agora)
{
    struct Linha {
        Etapa etapa;
        const char *texto, *prefixo;
        bool pagina, anexo;
    };
    static const Linha tabela[] = {
        {Etapa::Email, "Segue anexo", "Emissão de Pedido ", true, true},
        {Etapa::Recebido, "Pedido Recebido", "Pedido Recebido ", true, true},
        {Etapa::Separado, "Pedido Separado", "Pedido Separado ", true, true},
        {Etapa::NotaFiscal, "NFe Emitida", "NFe Emitida ", false, false},
        {Etapa::Carregado, "Pedido na Transportadora", "Pedido na Transportadora ", true, false},
        {Etapa::Entrega, "Pedido Entregue", "Pedido Entregue ", true, false},
        {Etapa::ParaEntrega, "Segue anexo", "Para entrega ", true, true},
        {Etapa::EntregueAnexo, "Segue anexo", "Pedido Entregue ", true, true},
        {Etapa::NotaFiscalEmitida, "Segue anexo", "Nota Fiscal Emitida ", true, true},
        {Etapa::RecebidoAnexo, "Segue anexo", "Pedido Recebido ", true, true},
    };
    Mensagem m;
    const Destinatarios d = DestinatariosPedido(p.emailCliente, p.emailVendedor);
    m.remetente = remetente;
    m.destinatario = d.destinatario;
    m.copia = d.copia;
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    for (const Linha &l : tabela)
        if (l.etapa == etapa) {
            m.texto = QString::fromUtf8(l.texto);
            m.assunto = QString::fromUtf8(l.prefixo) + br.toString(agora.date(), QLocale::ShortFormat) +
                        QStringLiteral("  -  ") + br.toString(agora.time(), QLocale::ShortFormat);
            m.comPagina = l.pagina;
            m.anexo1 = l.anexo ? CaminhoHtmlPedido() : QString();
        }
    return m;
}

void PrepararEmailPedido(Connection &c, int empresa, int pedido, Etapa etapa, const QString &remetente)
{
    const PedidoHtml p = LerPedidoHtml(c, empresa, pedido);
    const Mensagem m = MensagemPedido(etapa, p, remetente, QDateTime::currentDateTime());
    // a page that cannot be written stops here: the dialog is not preset
    if (m.comPagina)
        GravarHtmlPedido(CaminhoHtmlPedido(), LinhasHtmlPedido(p));
    EmailRemetente = m.remetente;
    EmailDestinatario = m.destinatario;
    EmailCopia = m.copia;
    EmailAssunto = m.assunto;
    EmailMensagem = m.texto;
    EmailAnexo1 = m.anexo1;
    EmailAnexo2.clear();
}

} // namespace email_pedido
