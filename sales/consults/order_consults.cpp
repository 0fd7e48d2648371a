#include "order_consults.h"

#include "core/data/conflict_retry.h"
#include "core/data/connection.h"
#include "core/data/named_statement.h"
#include "core/kernel/working_context.h"
#include "core/korvat/korvat.h"
#include "core/report/condensed_line.h"
#include "core/report/text_report.h"

#include <QColor>

using namespace sql_nomeado;

namespace consulta_pedido
{

QString NomeSituacao(const QString &situacao)
{
    static const std::pair<const char *, const char *> nomes[] = {
        {"N", "ABERTO"},   {"B", "BLOQUEADO"},   {"S", "FATURADO"},  {"D", "DEVOLVIDO"},
        {"L", "LIBERADO"}, {"C", "CONDICIONAL"}, {"E", "CANCELADO"},
    };
    const QString s = situacao.trimmed().toUpper();
    for (const auto &[codigo, nome] : nomes)
        if (s == QLatin1String(codigo))
            return QString::fromLatin1(nome).leftJustified(13, QLatin1Char(' '));
    return QString();
}

Decimal PercentualDesconto(const Decimal &subtotal, const Decimal &desconto)
{
    if (subtotal <= Decimal())
        return Decimal();
    return (desconto * Decimal(100)).divide(subtotal, 2);
}

Liberacao LiberarPedidoBloqueado(Connection &c, int empresa, int pedido, const QString &usuario,
                                 const QString &terminal, const QDateTime &quando)
{
    return RepetirEmConflito(c, [&] {
        TransactionScope tx(c);
        const int n = executar(c,
                               QStringLiteral("UPDATE PEDIDO SET SITUACAO = 'N', USUARIO = :USUARIO, "
                                              "USUARIO_TERMINAL = :TERMINAL, USUARIO_DATA = :DATA, USUARIO_HORA = :HORA "
                                              "WHERE EMPRESA = :EMPRESA AND PEDIDO = :PEDIDO AND SITUACAO = 'B'"),
                               {{"EMPRESA", empresa},
                                {"PEDIDO", pedido},
                                {"USUARIO", usuario},
                                {"TERMINAL", terminal},
                                {"DATA", quando.date()},
                                {"HORA", quando.time()}});
        tx.commit();
        return n > 0 ? Liberacao::Liberado : Liberacao::NaoBloqueado;
    });
}

std::optional<int> PedidoDoVendedor(Connection &c, int empresa, int numero)
{
    LinhaLida l(c, QStringLiteral("SELECT FIRST 1 PEDIDO FROM PEDIDO WHERE EMPRESA = :EMPRESA AND "
                                  "PEDIDO_VENDEDOR = :NUMERO ORDER BY PEDIDO DESC"));
    if (!l.p("EMPRESA", empresa).p("NUMERO", numero).abrir())
        return std::nullopt;
    return l.i("PEDIDO");
}

namespace
{
QString data(const QDate &d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }
QString zeros(int n, int largura) { return QStringLiteral("%1").arg(n, largura, 10, QLatin1Char('0')); }

void prepararRelatorio(TextReport &rel)
{
    rel.TamanhoQteLinhas = 66;
    rel.TamanhoQteColunas = 96;
    rel.OpcoesPreview.Preview = true;
    rel.OpcoesPreview.PreviewZoom = 159;
}
} // namespace

void ImprimirVendasCliente(TextReport &rel, const std::vector<LinhaVendaCliente> &linhas, const QString &inicio,
                           const QString &fim, bool fechar)
{
    prepararRelatorio(rel);
    const QDateTime agora = QDateTime::currentDateTime();
    const int c17 = Estilo::Cpi17;
    int l = 8;
    rel.OnNewPage = [&](int pagina) {
        rel.Imp(1, 1, QString(96, QLatin1Char('-')));
        rel.ImpF(2, 1, EmpresaFantasia, Estilo::Negrito, QColor(Qt::blue));
        rel.Imp(2, 77, QStringLiteral("PAGINA.:") + zeros(pagina, 3));
        rel.Imp(2, 90, agora.time().toString(QStringLiteral("hh:mm")));
        rel.Imp(3, 1, QStringLiteral("RELATORIO DE VENDAS NO PERIODO ") + inicio + QStringLiteral(" A ") + fim);
        rel.Imp(3, 77, QStringLiteral("EMISSÃO:") + data(agora.date()));
        rel.Imp(4, 1, QString(96, QLatin1Char('-')));
        rel.ImpF(5, 1, QStringLiteral("DATA                                                                                                                             VALOR  "), c17);
        rel.ImpF(6, 1, QStringLiteral("PEDIDO      PEDIDO   FORMA PAGAMENTO             ESPECIE       PRODUTO                                          QUANTIDADE      UNITARIO"), c17);
        rel.Imp(7, 1, QString(96, QLatin1Char('-')));
        l = 8;
    };
    rel.Abrir();
    Decimal soma;
    for (const LinhaVendaCliente &v : linhas) {
        if (l >= 60)
            rel.Novapagina();
        LinhaComprimida linha;
        linha.em(1, data(v.emissao))
            .em(10, zeros(v.pedido, 7))
            .campo(16, v.plano, 20)
            .campo(35, v.especie, 14)
            .em(45, zeros(v.produto, 7))
            .campo(52, v.descricao, 35)
            .valor(80, v.qtd, QStringLiteral("###,##0.00"))
            .valor(88, v.valor - v.desconto, QStringLiteral("#,###,##0.00"));
        linha.imprimir(rel, l);
        soma += v.total;
        ++l;
    }
    if (l + 1 > rel.TamanhoQteLinhas)
        rel.Novapagina();
    rel.Imp(l, 1, QString(96, QLatin1Char('-')));
    LinhaComprimida().valor(88, soma, QStringLiteral("#,###,##0.00")).imprimir(rel, l + 1);
    if (fechar)
        rel.Fechar();
}

void ImprimirProdutosSituacao(TextReport &rel, const std::vector<LinhaProdutoSituacao> &linhas,
                              const CabecalhoProdutosSituacao &cab, bool fechar)
{
    prepararRelatorio(rel);
    const QDateTime agora = QDateTime::currentDateTime();
    int l = 9;
    rel.OnNewPage = [&](int pagina) {
        rel.Imp(1, 1, QString(96, QLatin1Char('-')));
        rel.ImpF(2, 1, EmpresaFantasia, Estilo::Negrito);
        rel.Imp(2, 77, QStringLiteral("Folha..:") + zeros(pagina, 3));
        rel.Imp(2, 90, agora.time().toString(QStringLiteral("hh:mm")));
        rel.ImpF(3, 1, QStringLiteral("Relatório :") + cab.situacao, Estilo::Negrito);
        rel.Imp(3, 77, QStringLiteral("Emissão:") + data(agora.date()));
        rel.ImpF(4, 1, QStringLiteral("Vendedor : ") + zeros(cab.vendedor, 3) + QLatin1Char('-') + cab.nomeVendedor, Estilo::Negrito);
        rel.ImpF(5, 1, QStringLiteral("Período de ") + cab.inicio + QStringLiteral(" até ") + cab.fim, Estilo::Negrito);
        rel.Imp(6, 1, QString(96, QLatin1Char('-')));
        rel.Imp(7, 1, QStringLiteral("Código         Descrição                                       Qtd              Total"));
        rel.Imp(8, 1, QString(96, QLatin1Char('-')));
        l = 9;
    };
    rel.Abrir();
    Decimal qtd, total;
    for (const LinhaProdutoSituacao &p : linhas) {
        if (l >= 64)
            rel.Novapagina();
        rel.Imp(l, 1, QString::number(p.produto).rightJustified(7, QLatin1Char(' ')));
        rel.Imp(l, 16, PadL(p.descricao, 40, QLatin1Char('.'), PadDireita).left(40));
        rel.ImpVal(l, 60, p.qtd, QStringLiteral("#####0"));
        rel.ImpVal(l, 76, p.total, QStringLiteral("###,##0.00"));
        qtd += p.qtd;
        total += p.total;
        ++l;
    }
    if (l + 1 > rel.TamanhoQteLinhas)
        rel.Novapagina();
    rel.Imp(l, 1, QString(96, QLatin1Char('-')));
    rel.ImpVal(l + 1, 60, qtd, QStringLiteral("#####0"), Estilo::Negrito);
    rel.ImpVal(l + 1, 76, total, QStringLiteral("###,##0.00"), Estilo::Negrito);
    if (fechar)
        rel.Fechar();
}

} // namespace consulta_pedido
