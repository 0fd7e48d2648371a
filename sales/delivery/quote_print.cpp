#include "quote_print.h"

#include "core/data/connection.h"
#include "core/data/named_statement.h"
#include "core/report/format_float.h"

#include <QDateTime>
#include <QPainter>

using namespace sql_nomeado;

Orcamento LerOrcamento(Connection &c, int empresa, int pedido)
{
    TransactionScope tx(c, TransactionScope::Modo::Leitura);
    Orcamento o;
    LinhaLida l(c, QStringLiteral(
                       "SELECT P.PEDIDO, E.RAZAO AS E_RAZAO, E.ENDERECO AS E_ENDERECO, E.NUMERO AS E_NUMERO, "
                       "E.BAIRRO AS E_BAIRRO, CE.DESCRICAO AS E_CIDADE, E.CNPJ AS E_CNPJ, E.INSCRICAO AS E_IE, "
                       "E.DDD_FONE, E.FONE AS E_FONE, E.DDD_FAX, E.FAX AS E_FAX, C.CLIENTE AS C_CODIGO, C.RAZAO AS C_RAZAO, "
                       "C.FANTASIA AS C_FANTASIA, C.CNPJ AS C_CNPJ, C.ENDERECO AS C_ENDERECO, C.NUMERO AS C_NUMERO, "
                       "C.BAIRRO AS C_BAIRRO, C.CEP AS C_CEP, CC.DESCRICAO AS C_CIDADE, CC.UF AS C_UF, C.DDD AS C_DDD, "
                       "C.FONEI AS C_FONE, C.EMAIL AS C_EMAIL, V.NOME AS V_NOME, F.DESCRICAO AS PLA_DESCRICAO, "
                       "ES.DESCRICAO AS ESP_DESCRICAO, P.ANOTACAO, P.SUBTOTAL, P.FRETE, P.ENTRADA, "
                       "COALESCE(P.DESCONTO, 0) + COALESCE(P.DESCONTO_TABELA, 0) AS DESCONTO, P.TOTAL FROM PEDIDO P "
                       "LEFT JOIN EMPRESA E ON E.EMPRESA = P.EMPRESA LEFT JOIN CIDADE CE ON CE.CIDADE = E.CIDADE "
                       "LEFT JOIN CLIENTE C ON C.CLIENTE = P.CLIENTE LEFT JOIN CIDADE CC ON CC.CIDADE = C.CIDADE "
                       "LEFT JOIN VENDEDOR V ON V.VENDEDOR = P.VENDEDOR LEFT JOIN FORMAPGTO F ON F.FORMAPGTO = P.FORMAPGTO "
                       "LEFT JOIN ESPECIE ES ON ES.ESPECIE = P.ESPECIE WHERE P.EMPRESA = :EMPRESA AND P.PEDIDO = :PEDIDO"));
    if (!l.p("EMPRESA", empresa).p("PEDIDO", pedido).abrir())
        return o;
    o.encontrado = true;
    o.pedido = l.i("PEDIDO");
    o.eRazao = l.t("E_RAZAO");
    o.eEndereco = l.t("E_ENDERECO");
    o.eNumero = l.t("E_NUMERO");
    o.eBairro = l.t("E_BAIRRO");
    o.eCidade = l.t("E_CIDADE");
    o.eCnpj = l.t("E_CNPJ");
    o.eIe = l.t("E_IE");
    o.eFone = (l.t("DDD_FONE") + QLatin1Char(' ') + l.t("E_FONE")).trimmed();
    o.eFax = (l.t("DDD_FAX") + QLatin1Char(' ') + l.t("E_FAX")).trimmed();
    o.cCodigo = l.t("C_CODIGO");
    o.cRazao = l.t("C_RAZAO");
    o.cFantasia = l.t("C_FANTASIA");
    o.cCnpj = l.t("C_CNPJ");
    o.cEndereco = l.t("C_ENDERECO");
    o.cNumero = l.t("C_NUMERO");
    o.cBairro = l.t("C_BAIRRO");
    o.cCep = l.t("C_CEP");
    o.cCidade = l.t("C_CIDADE");
    o.cUf = l.t("C_UF");
    o.cFone = (l.t("C_DDD") + QLatin1Char(' ') + l.t("C_FONE")).trimmed();
    o.cEmail = l.t("C_EMAIL");
    o.vendedor = l.t("V_NOME");
    o.plano = l.t("PLA_DESCRICAO");
    o.especie = l.t("ESP_DESCRICAO");
    o.anotacao = dbvalue::toString(l.q.value(QStringLiteral("ANOTACAO")));
    o.subtotal = l.d("SUBTOTAL");
    o.frete = l.d("FRETE");
    o.entrada = l.d("ENTRADA");
    o.desconto = l.d("DESCONTO");
    o.total = l.d("TOTAL");
    auto i = abrir(c,
                   QStringLiteral("SELECT I.ITEM, I.PRODUTO, PR.REFERENCIA, PR.DESCRICAO, M.DESCRICAO AS MEDIDA, "
                                  "MA.DESCRICAO AS MARCA, I.QTD, I.VALOR, COALESCE(I.DESCONTO_PERCENTUAL, 0) AS PERCENTUAL, "
                                  "I.VALOR - COALESCE(I.DESCONTO, 0) AS LIQUIDO, (I.VALOR - COALESCE(I.DESCONTO, 0)) * I.QTD "
                                  "AS TOTAL, COALESCE(PR.PESO_BRUTO, 0) * I.QTD AS PESO FROM PEDIDO_ITEM I "
                                  "LEFT JOIN PRODUTO PR ON PR.EMPRESA = I.EMPRESA AND PR.PRODUTO = I.PRODUTO "
                                  "LEFT JOIN MEDIDA M ON M.MEDIDA = PR.MEDIDA LEFT JOIN MARCA MA ON MA.MARCA = PR.MARCA "
                                  "WHERE I.EMPRESA = :EMPRESA AND I.PEDIDO = :PEDIDO ORDER BY I.ITEM"),
                   {{"EMPRESA", empresa}, {"PEDIDO", pedido}});
    for (int k = 0; k < i->RecordCount(); ++k) {
        o.itens.push_back({inteiro(*i, "ITEM", k), inteiro(*i, "PRODUTO", k), texto(*i, "REFERENCIA", k),
                           texto(*i, "DESCRICAO", k), texto(*i, "MEDIDA", k), texto(*i, "MARCA", k), decimal(*i, "QTD", k),
                           decimal(*i, "VALOR", k), decimal(*i, "PERCENTUAL", k), decimal(*i, "LIQUIDO", k),
                           decimal(*i, "TOTAL", k)});
        o.pesoBruto += decimal(*i, "PESO", k);
    }
    tx.commit();
    return o;
}

namespace
{
void t(QPainter &p, double x, double y, double pontos, const QString &s, bool negrito = false, double largura = 0,
       Qt::Alignment a = Qt::AlignLeft)
{
    p.setFont(FonteDesenho(pontos, negrito));
    p.drawText(QRectF(x, y, largura > 0 ? largura : 200.0 - x, 8.0), a | Qt::AlignTop | Qt::TextSingleLine, s);
}
QString v(const Decimal &d, const char *m = "###,##0.00") { return FormatFloat(QString::fromLatin1(m), d); }

void cabecalho(QPainter &p, const Orcamento &o, int pagina, int paginas, const QDateTime &agora)
{
    t(p, 10, 8, 16, QStringLiteral("Proposta/Orçamento: %1").arg(o.pedido), true);
    t(p, 140, 8, 8, QStringLiteral("Página %1/%2").arg(pagina).arg(paginas), false, 60, Qt::AlignRight);
    t(p, 140, 12, 8, agora.toString(QStringLiteral("dd/MM/yyyy hh:mm")), false, 60, Qt::AlignRight);
    t(p, 10, 20, 9, o.eRazao, true);
    t(p, 10, 24, 8, o.eEndereco + QStringLiteral(" Nº, ") + o.eNumero);
    t(p, 10, 28, 8, o.eCidade);
    t(p, 10, 32, 8, QStringLiteral("CNPJ: ") + o.eCnpj);
    t(p, 120, 24, 8, QStringLiteral("Bairro: ") + o.eBairro);
    t(p, 120, 28, 8, QStringLiteral("Fone: ") + o.eFone);
    t(p, 120, 32, 8, QStringLiteral("Fax: ") + o.eFax);
    t(p, 120, 36, 8, QStringLiteral("I.E: ") + o.eIe);
    p.drawLine(QPointF(10, 41), QPointF(200, 41));
    t(p, 10, 43, 9, o.cCodigo + QStringLiteral(" - ") + o.cRazao, true);
    t(p, 10, 47, 8, o.cFantasia);
    t(p, 10, 51, 8, o.cEndereco + QStringLiteral(" Nº, ") + o.cNumero);
    t(p, 10, 55, 8, o.cCidade + QLatin1Char(' ') + o.cUf);
    t(p, 10, 59, 8, o.cEmail);
    t(p, 120, 47, 8, QStringLiteral("CNPJ: ") + o.cCnpj);
    t(p, 120, 51, 8, QStringLiteral("Fone: ") + o.cFone);
    t(p, 120, 55, 8, QStringLiteral("Bairro: ") + o.cBairro);
    t(p, 120, 59, 8, QStringLiteral("CEP: ") + o.cCep);
    t(p, 120, 63, 8, QStringLiteral("Vendedor: ") + o.vendedor);
    p.drawLine(QPointF(10, 68), QPointF(200, 68));
}

// the columns of the items: left edge and width in mm, right-aligned numbers
struct Coluna {
    double x, largura;
    bool direita;
};
const Coluna kColunas[] = {{10, 8, true},   {18, 12, true},  {31, 18, false}, {50, 52, false},
                           {103, 8, false}, {112, 18, false}, {130, 16, true}, {146, 14, true},
                           {160, 10, true}, {170, 14, true},  {184, 16, true}};
} // namespace

DocumentoDesenhado DocumentoOrcamento(const Orcamento &o)
{
    DocumentoDesenhado doc;
    doc.titulo = QStringLiteral("Orçamento");
    const int n = int(o.itens.size());
    doc.paginas = std::max(1, (n + ItensPorPaginaOrcamento - 1) / ItensPorPaginaOrcamento);
    const QDateTime agora = QDateTime::currentDateTime();
    doc.desenhar = [o, paginas = doc.paginas, agora](QPainter &p, const QRectF &, int pagina) {
        if (!o.encontrado)
            return; // an order that does not exist: a sheet without data
        cabecalho(p, o, pagina, paginas, agora);
        const char *titulos[] = {"Item", "Produto", "Referência", "Descrição", "UN", "Marca", "Quantidade",
                                 "Valor", "%Desc", "Líquido", "Total"};
        for (int c = 0; c < 11; ++c)
            t(p, kColunas[c].x, 70, 8, QString::fromUtf8(titulos[c]), true, kColunas[c].largura,
              kColunas[c].direita ? Qt::AlignRight : Qt::AlignLeft);
        double y = 75;
        const size_t inicio = size_t(pagina - 1) * ItensPorPaginaOrcamento;
        for (size_t k = inicio; k < o.itens.size() && k < inicio + ItensPorPaginaOrcamento; ++k, y += 4.5) {
            const ItemOrcamento &i = o.itens[k];
            const QString valores[] = {QString::number(i.item), QString::number(i.produto), i.referencia, i.descricao,
                                       i.medida, i.marca, v(i.quantidade, "###,##0.000"), v(i.valor),
                                       v(i.descontoPercentual, "##0.00"), v(i.liquido, "##,##0.00"), v(i.total)};
            for (int c = 0; c < 11; ++c)
                t(p, kColunas[c].x, y, 8, valores[c], false, kColunas[c].largura,
                  kColunas[c].direita ? Qt::AlignRight : Qt::AlignLeft);
        }
        if (pagina != paginas)
            return;
        y = std::min(y + 4, 250.0);
        p.drawLine(QPointF(10, y - 2), QPointF(200, y - 2));
        t(p, 10, y, 8, o.especie);
        t(p, 10, y + 4, 8, o.plano);
        const std::pair<const char *, Decimal> somas[] = {{"Produtos", o.subtotal}, {"Frete", o.frete},
                                                          {"Entrada", o.entrada},   {"Desconto", o.desconto},
                                                          {"Total", o.total}};
        double ys = y;
        for (const auto &[rotulo, valor] : somas) {
            t(p, 140, ys, 8, QString::fromLatin1(rotulo) + QStringLiteral(" R$ :"), true, 30);
            t(p, 170, ys, 8, v(valor), true, 30, Qt::AlignRight);
            ys += 4;
        }
        t(p, 60, y, 8, QStringLiteral("Peso Bruto ") + v(o.pesoBruto), false, 60);
        t(p, 10, ys + 2, 8, QStringLiteral("[ ANOTAÇÕES]"), true);
        p.drawLine(QPointF(32, ys + 4), QPointF(200, ys + 4));
        p.setFont(FonteDesenho(8));
        p.drawText(QRectF(10, ys + 6, 190, 285 - (ys + 6)), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, o.anotacao);
    };
    return doc;
}
