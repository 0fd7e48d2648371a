/*
 * Works out when an order's promissory note falls due and draws the note as a framed form of 88
 * columns. VencimentoNotaPromissoria runs first; when it comes back empty the caller shows
 * MensagemIntervalosInvalidos, otherwise it hands the date to NotaPromissoria. PedidoProposta
 * dates its schedule with the same function, so a change to the rule alters both prints.
 */
#include "promissory_note.h"

#include "core/korvat/korvat.h"
#include "titles/payment_plan_installments.h"

using namespace impressao_pedido;

namespace
{
// a field of exactly `n` characters, so every line keeps its 88
QString campoNotaPromissoria(const QString &texto, int n) { return l(texto, n).left(n); }

// 86 characters plus the two bars make 88; longer text is cut, so the right bar keeps its column.
QString molduraNotaPromissoria(const QString &miolo) { return QLatin1Char('|') + campoNotaPromissoria(miolo, 86) + QLatin1Char('|'); }
} // namespace

std::optional<QDate> VencimentoNotaPromissoria(const QDate &emissao, int parcelas, const QString &intervalos)
{
    if (!IntervalosInteiros(intervalos))
        return std::nullopt;
    const std::vector<int> dias = IntervalosDoPlano(intervalos);
    const size_t n = size_t(std::max(parcelas, 1));
    // The offsets count from the issue date, not from the previous instalment: "30-60-90" with 2
    // gives n = 2, index 1, so 60 days after emissao. dias must hold at least one offset, since
    // the index is its size less one at most.
    return emissao.addDays(dias[std::min(n, dias.size()) - 1]);
}

QString MensagemIntervalosInvalidos(const QString &intervalos)
{
    return QStringLiteral("Atenção: os intervalos do plano de pagamento (\"") + intervalos +
           QStringLiteral("\") não são dias inteiros separados por \"-\" (como 30-60-90).\nCorrija o plano antes de "
                          "imprimir a nota promissória.");
}

void NotaPromissoria(TextReport &rel, EstadoImpressaoPedido &estado, const DadosPedidoImpressao &dados,
                     const QDate &vencimento, const QDate &hoje)
{
    const EmpresaImpressao &e = dados.empresa;
    const ClienteImpressao &c = dados.cliente;
    const PedidoImpressao &p = dados.pedido;
    AbrirLayoutPedido(rel, estado, false);
    int &L = estado.LinhaPedido;
    // The rows below are written as L + k and L itself is not advanced, so the whole form moves
    // with this one value.
    L = 1;
    const QString regra = QLatin1Char('+') + linhaDe(QLatin1Char('-'), 86) + QLatin1Char('+');
    const QString vazia = molduraNotaPromissoria(QString());
    // Filling to 200 keeps both slices below at full width, characters 0 to 69 and 70 to 134, with
    // asterisks instead of blanks after the words.
    const QString extenso = PadL(Extenso(p.total), 200, QLatin1Char('*'), PadDireita).toUpper();
    // An amount of eight characters gets two asterisks in front, which leaves no gap before the
    // first digit.
    const QString valor = PadL(fmt(QStringLiteral("###,##0.00"), p.total), 10, QLatin1Char('*'), PadEsquerda);
    const QString venc = r(data(vencimento), 10);

    rel.ImpF(L + 1, 14, QStringLiteral("N O T A   P R O M I S S O R I A"), N | E);
    rel.Imp(L + 2, 1, regra);
    rel.Imp(L + 3, 1, QLatin1Char('|') + QString(62, QLatin1Char(' ')) + QStringLiteral("Vencimento: ") + venc + QStringLiteral("  |"));
    rel.Imp(L + 4, 1, QStringLiteral("|      Nr PD") + z(p.pedido, 7) + QString(44, QLatin1Char(' ')) + QStringLiteral("Valor   R$: ") +
                          valor.right(10) + QStringLiteral("  |"));
    rel.Imp(L + 5, 1, vazia);
    rel.Imp(L + 6, 1, QStringLiteral("| No dia ") + campoNotaPromissoria(ExtensoMes(vencimento), 60) + QString(18, QLatin1Char(' ')) + QLatin1Char('|'));
    rel.Imp(L + 7, 1, molduraNotaPromissoria(QStringLiteral(" pagarei para esta unica via de NOTA PROMISSORIA.")));
    rel.Imp(L + 8, 1, vazia);
    rel.Imp(L + 9, 1, QStringLiteral("| a ") + campoNotaPromissoria(e.razao, 50) + QStringLiteral("    CPF/CNPJ ") +
                          campoNotaPromissoria(e.cnpj, 20) + QLatin1Char('|'));
    rel.Imp(L + 10, 1, vazia);
    rel.Imp(L + 11, 1, QStringLiteral("| OU A SUA ORDEM,") + extenso.mid(0, 70) + QLatin1Char('|'));
    rel.Imp(L + 12, 1, QStringLiteral("| ") + extenso.mid(70, 65) + QStringLiteral("  EM MOEDA CORRENTE |"));
    rel.Imp(L + 13, 1, molduraNotaPromissoria(QString(72, QLatin1Char(' ')) + QStringLiteral("DESTE PAIS")));
    rel.Imp(L + 14, 1, QStringLiteral("| Local de Pagamento: ") + campoNotaPromissoria(e.nomeCidade, 65) + QLatin1Char('|'));
    rel.Imp(L + 15, 1, vazia);
    rel.Imp(L + 16, 1, QStringLiteral("| Nome do Emitente  : ") + campoNotaPromissoria(c.fantasia, 65) + QLatin1Char('|'));
    rel.Imp(L + 17, 1, vazia);
    // The issue date printed is `hoje`, whereas the due date was counted from the order's own
    // emissao.
    rel.Imp(L + 18, 1, QStringLiteral("| CPF/CNPJ: ") + campoNotaPromissoria(c.cnpj, 35) + QStringLiteral("       Data da Emissao ") +
                           r(data(hoje), 10) + QStringLiteral("       |"));
    rel.Imp(L + 19, 1, vazia);
    rel.Imp(L + 20, 1, QStringLiteral("| Endereco: ") + campoNotaPromissoria(c.endereco, 40) +
                           QStringLiteral("__________________________________ |"));
    rel.Imp(L + 21, 1, molduraNotaPromissoria(QString(57, QLatin1Char(' ')) + QStringLiteral("Assinatura do Cliente")));
    rel.Imp(L + 22, 1, regra);
}
