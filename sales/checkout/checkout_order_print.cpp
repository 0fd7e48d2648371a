#include "checkout_order_print.h"

#include "sales/prints/order_print_frame.h"

#include "core/data/named_statement.h"
#include "core/kernel/working_context.h"
#include "core/korvat/korvat.h"
#include "core/report/format_float.h"
#include "core/report/text_report.h"
#include "core/utils/number_routines.h"

#include <algorithm>

using namespace sql_nomeado;

namespace
{

const QString kTituloItens = QStringLiteral(
    "|IT|CODIGO BARRAS|D E S C R I C A O                             |EMB |MARCA     |LOTE        |QTDADE  |"
    "       PRECO|        TOTAL|DSCTO|");
const QString kRegraItens = RegraDaGrade(kTituloItens);
const QString kLinhaVazia = LinhaVaziaDaGrade(kTituloItens);
const QString kTituloConferencia =
    QStringLiteral("               S E P A R A C A O    E   C O N F E R E N C I A               ");
const QString kQuadroBorda =
    QStringLiteral("+-------+---------------------------------------------------------------------+");
const QString kQuadro[] = {
    kQuadroBorda,
    QStringLiteral("|       |SEPARADOR..:                    1º CONF.:                            |"),
    QStringLiteral("|  CONF |---------------------------------------------------------------------+"),
    QStringLiteral("|       |EMBALADOR..:                    2º CONF.:                            |"),
    QStringLiteral("|-------+---------------------------------------------------------------------+"),
    QStringLiteral("|  HORA |VOLUME.....:                    QTD CXS.:         QTD PACOTES:       |"),
    QStringLiteral("|       |---------------------------------------------------------------------+"),
    QStringLiteral("| --:-- |QTD VOLUMES:                    P. BRUTO:         P. LIQUIDO.:       |"),
    kQuadroBorda,
};

constexpr int N = Estilo::Normal;
constexpr int B = Estilo::Negrito;
constexpr int C17 = Estilo::Cpi17;

QString esquerda(const QString &s, int largura) { return PadL(s.left(largura), largura, QLatin1Char(' '), PadDireita); }
QString direita(const QString &s, int largura) { return PadL(s, largura); }
QString zeros(long long v, int largura) { return PadL(QString::number(v), largura, QLatin1Char('0')); }

void cabecalho(TextReport &rel, const DadosSaidaCheckout &d, const QDateTime &agora, int pagina)
{
    rel.ImpF(2, 20, QStringLiteral("PEDIDO DE VENDA No . ") + FormatFloat(QStringLiteral("#######0"), Decimal(d.pedido)),
             B | Estilo::Expandido);
    rel.ImpF(3, 1, ExtensoMes(agora.date()) + QStringLiteral("   HS:") + agora.time().toString(QStringLiteral("hh:mm")),
             B);
    rel.ImpF(3, 86, QStringLiteral("PAGINA : ") + zeros(pagina, 2), N);
    rel.ImpF(4, 1, Replicate(QLatin1Char('-'), 96), N);
    const ClienteImpressao &c = d.cliente;
    rel.ImpF(5, 1,
             QStringLiteral("CLIENTE..: [") + zeros(c.cliente, 5) + QStringLiteral("] - ") + esquerda(c.razao, 40) +
                 QLatin1Char('-') + esquerda(c.fantasia, 20),
             N);
    rel.ImpF(6, 1, QStringLiteral("ENDERECO.: ") + c.endereco, N);
    rel.ImpF(7, 1, QStringLiteral("CIDADE...: ") + c.nomeCidade, N);
    rel.ImpF(7, 60, QStringLiteral("TELEFONE.: ") + c.fonei, N);
    rel.ImpF(8, 1, QStringLiteral("C.N.P.J..: ") + c.cnpj, N);
    rel.ImpF(8, 60, QStringLiteral("INSCRICAO: ") + c.inscricao, N);
    rel.ImpF(9, 1, QStringLiteral("VENDEDOR.: ") + d.nomeVendedor, N);
    rel.ImpF(10, 1, QStringLiteral("COND PGTO: ") + zeros(d.formaPagamento, 3) + QStringLiteral("-> ") + d.nomeFormaPagamento,
             N);
    rel.ImpF(10, 60, QStringLiteral("USUARIO..: ") + d.usuario, N);
    rel.ImpF(11, 1, QStringLiteral("OBS......: "), N);
    rel.ImpF(11, 60, QStringLiteral("TERMINAL.: ") + d.terminal, N);
    rel.ImpF(12, 1, kRegraItens, C17);
    rel.ImpF(13, 1, kTituloItens, C17);
    rel.ImpF(14, 1, kRegraItens, C17);
}

// the item's values placed on the empty row of the grid, written once in
// 17 cpi (each at its 12-cpi column, as the printer lands it)
void linhaItem(TextReport &rel, int L, const ItemSaidaCheckout &it)
{
    const QChar bar = QLatin1Char('|');
    LinhaCondensada linha(kLinhaVazia);
    linha.por(1, bar + zeros(it.item, 2) + bar)
        .por(4, zeros(it.produto, 13))
        .por(14, PadL(it.descricao.left(45), 45, QLatin1Char('.'), PadDireita))
        .por(46, esquerda(it.medida, 5))
        .por(50, esquerda(it.marca, 10))
        .por(59, direita(it.lote, 10))
        .por(69, direita(TextoNumero(it.qtd), 5))
        .por(76, direita(FormatFloat(QStringLiteral("#,##0.00"), it.valor), 8))
        .por(85, direita(FormatFloat(QStringLiteral("##,##0.00"), it.valor * it.qtd), 9))
        .por(92, direita(FormatFloat(QStringLiteral("##0"), it.descontoPercentual), 5));
    rel.ImpF(L, 1, linha.texto(), C17);
}

void linhaTotal(TextReport &rel, int L, const char *rotulo, const Decimal &valor)
{
    rel.ImpF(L, 1,
             QLatin1Char('|') + QString(62, QLatin1Char(' ')) + QString::fromUtf8(rotulo) +
                 FormatarNaMascara(QStringLiteral("###,##0.00"), valor) + QStringLiteral("   |"),
             N);
}

} // namespace

DadosSaidaCheckout LerSaidaCheckout(Connection &c, int empresa, int pedido, const SelecoesCheckout &sel)
{
    DadosSaidaCheckout d;
    d.pedido = pedido;
    d.usuario = UsuarioAtual;
    d.terminal = NomeTerminal;
    if (sel.cliente > 0)
        d.cliente = LerClienteImpressao(c, sel.cliente);
    if (sel.vendedor > 0) {
        LinhaLida v(c, QStringLiteral("SELECT NOME FROM VENDEDOR WHERE VENDEDOR = :VENDEDOR"));
        if (v.p("VENDEDOR", sel.vendedor).abrir())
            d.nomeVendedor = v.t("NOME");
    }
    d.formaPagamento = sel.formaPagamento;
    if (sel.formaPagamento > 0) {
        LinhaLida f(c, QStringLiteral("SELECT DESCRICAO FROM FORMAPGTO WHERE FORMAPGTO = :FORMAPGTO"));
        if (f.p("FORMAPGTO", sel.formaPagamento).abrir())
            d.nomeFormaPagamento = f.t("DESCRICAO");
    }
    auto q = abrir(c,
                   QStringLiteral("SELECT I.ITEM, I.PRODUTO, P.DESCRICAO, ME.DESCRICAO AS MEDIDA, MA.DESCRICAO AS MARCA, "
                                  "I.LOTE, I.QTD, I.VALOR, I.DESCONTO_PERCENTUAL FROM PEDIDO_ITEM I "
                                  "LEFT JOIN PRODUTO P ON P.EMPRESA = I.EMPRESA AND P.PRODUTO = I.PRODUTO "
                                  "LEFT JOIN MARCA MA ON MA.MARCA = P.MARCA "
                                  "LEFT JOIN MEDIDA ME ON ME.MEDIDA = P.MEDIDA "
                                  "WHERE I.EMPRESA = :EMPRESA AND I.PEDIDO = :PEDIDO ORDER BY I.ITEM"),
                   {{"EMPRESA", empresa}, {"PEDIDO", pedido}});
    d.itens = LinhasDaLeitura<ItemSaidaCheckout>(*q, {{"ITEM", &ItemSaidaCheckout::item},
                                                      {"PRODUTO", &ItemSaidaCheckout::produto},
                                                      {"DESCRICAO", &ItemSaidaCheckout::descricao},
                                                      {"MEDIDA", &ItemSaidaCheckout::medida},
                                                      {"MARCA", &ItemSaidaCheckout::marca},
                                                      {"LOTE", &ItemSaidaCheckout::lote},
                                                      {"QTD", &ItemSaidaCheckout::qtd},
                                                      {"VALOR", &ItemSaidaCheckout::valor},
                                                      {"DESCONTO_PERCENTUAL", &ItemSaidaCheckout::descontoPercentual}});
    return d;
}

bool MontarSaidaCheckout(TextReport &rel, const DadosSaidaCheckout &d, const QDateTime &agora)
{
    if (d.itens.empty())
        return false;
    rel.TamanhoQteLinhas = 66;
    rel.TamanhoQteColunas = 96;
    rel.TamanhoQteLPP = TipoLPP::Seis;
    rel.FonteTamanhoPadrao = TipoFonteTamanho::S12cpp;
    rel.Impressora = TipoImpressora::Epson;
    rel.PortaComunicacao = QStringLiteral("LPT1");
    rel.TitulodoRelatorio = QStringLiteral("Saída");
    rel.OpcoesPreview.Preview = true;
    rel.OpcoesPreview.PreviewZoom = 159;
    rel.OnNewPage = [&](int p) { cabecalho(rel, d, agora, p); };
    rel.Abrir();
    const size_t total = d.itens.size();
    for (size_t inicio = 0; inicio < total; inicio += kItensPorPaginaSaida) {
        if (inicio > 0)
            rel.Novapagina();
        Decimal bruto, desconto;
        const size_t fim = std::min(total, inicio + kItensPorPaginaSaida);
        for (int L = 15; L <= 43; ++L) {
            const size_t i = inicio + size_t(L - 15);
            if (i < fim) {
                const ItemSaidaCheckout &it = d.itens[i];
                linhaItem(rel, L, it);
                const Decimal b = it.valor * it.qtd;
                bruto += b;
                desconto += (b * it.descontoPercentual).divide(Decimal(100), 6);
            } else {
                rel.ImpF(L, 1, kLinhaVazia, C17);
            }
        }
        rel.ImpF(44, 1, kRegraItens, C17);
        const Decimal icms;
        linhaTotal(rel, 45, "TOTAL BRUTO    R$: ", bruto);
        linhaTotal(rel, 46, "TOTAL DESCONTO R$: ", desconto);
        linhaTotal(rel, 47, "TOTAL ICMS     R$: ", icms);
        linhaTotal(rel, 48, "TOTAL LIQUIDO  R$: ", bruto - desconto + icms);
        rel.ImpF(46, 5, QStringLiteral("AGUARDANDO APROVACAO..."), B);
        rel.ImpF(49, 1, QLatin1Char('+') + Replicate(QLatin1Char('-'), 134) + QLatin1Char('+'), C17);
        rel.ImpF(51, 10, kTituloConferencia, B);
        int L = 52;
        for (const QString &linha : kQuadro)
            rel.ImpF(L++, 10, linha, N);
    }
    return true;
}

void ImprimirSaidaCheckout(Connection &c, int empresa, int pedido, const SelecoesCheckout &sel)
{
    const DadosSaidaCheckout d = LerSaidaCheckout(c, empresa, pedido, sel);
    TextReport rel;
    if (MontarSaidaCheckout(rel, d, QDateTime::currentDateTime()))
        rel.Fechar();
}
