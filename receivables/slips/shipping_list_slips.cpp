/*
 * Turns the instalments of a shipping list into slip titles, and those into a PDF.
 * BoletosDoRomaneio settles the refusals before it queries, then prepares one title per instalment
 * with the lines InstrucoesBoletoRomaneio composes. The result owns the titles and
 * GerarPDFBoletosRomaneio only borrows them while it runs. Look at `recusa` first: an empty list
 * without a refusal means that no instalment matched.
 */
#include "shipping_list_slips.h"

#include "slip_preparation.h"

#include "banking/slips/slip_page.h"
#include "core/data/connection.h"
#include "core/data/named_statement.h"
#include "core/report/format_float.h"

#include <map>

using namespace sql_nomeado;

namespace
{
QString data(const QDate &d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }
} // namespace

QStringList InstrucoesBoletoRomaneio(const ParcelaBoleto &p, const SetupBoleto &s, int banco)
{
    QStringList l;
    // Only bank 1 prints the discount line; for bank 3 a discount adds nothing to the
    // instructions.
    if (banco == 1 && p.desconto > Decimal())
        l << QStringLiteral("DESCONTO DE R$ ") + FormatFloat(QStringLiteral("##,##0.00"), p.desconto) +
                 QStringLiteral(" ATE ") + data(p.vencimento);
    const Decimal juros = p.jurosDiarios();
    if (juros > Decimal())
        l << QStringLiteral("APOS ") + data(p.vencimento) + QStringLiteral(" MORA DIARIA DE R$ ") +
                 FormatFloat(QStringLiteral("#,##0.00"), juros);
    // The messages go in as they are, blank ones included and without a look at imprimirMensagem,
    // so their number of lines does not vary.
    for (const QString &m : s.mensagens)
        l << m;
    if (banco == 3)
        l << QStringLiteral("ARRECADAÇÃO BASA CONVENIO ") + s.convenio.trimmed() + QStringLiteral(" AGENCIA ") +
                 s.agencia + QLatin1Char('-') + s.agenciaDigito;
    return l;
}

BoletosRomaneio BoletosDoRomaneio(Connection &c, int empresa, int romaneio, int banco)
{
    BoletosRomaneio b;
    // An unsupported bank and a missing setup give the same text, so the caller cannot tell them
    // apart by `recusa`.
    if (banco != 1 && banco != 3) {
        b.recusa = QStringLiteral("BOLETO NÃO CONFIGURADO !!!");
        return b;
    }
    const std::optional<SetupBoleto> setup = LerSetupBoleto(c, empresa, banco);
    if (!setup) {
        b.recusa = QStringLiteral("BOLETO NÃO CONFIGURADO !!!");
        return b;
    }
    // the list's instalments of the bank's species; each title's instalments
    // are read once, with the invoice of its order for the key line
    auto q = abrir(c,
                   QStringLiteral("SELECT R.RECEBER, PA.FATURA, N.NF, N.CHAVE FROM RECEBER R JOIN PEDIDO P ON "
                                  "P.EMPRESA = R.EMPRESA AND P.PEDIDO = R.PEDIDO JOIN RECEBER_PARCELA PA ON "
                                  "PA.RECEBER = R.RECEBER JOIN ESPECIE E ON E.ESPECIE = R.ESPECIE LEFT JOIN NF_SAIDA N "
                                  "ON N.EMPRESA = P.EMPRESA AND N.PEDIDO = P.PEDIDO AND COALESCE(N.CANCELADA, 'N') <> "
                                  "'S' WHERE R.EMPRESA = :EMPRESA AND P.ROMANEIO = :ROMANEIO AND E.BANCO = :BANCO "
                                  "ORDER BY R.TITULO, PA.VENCIMENTO, PA.FATURA"),
                   {{"EMPRESA", empresa}, {"ROMANEIO", romaneio}, {"BANCO", banco}});
    // Keyed by RECEBER: LerParcelasBoleto is called once for a title, so one with three
    // instalments costs one read and not three.
    std::map<int, std::vector<ParcelaBoleto>> lidas;
    const QString local = banco == 1 ? QStringLiteral("APOS O VENCIMENTO PAGUE SOMENTE NO BANCO DO BRASIL S/A")
                                     : QStringLiteral("APOS O VENCIMENTO PAGUE SOMENTE NO BANCO DA AMAZONIA S/A");
    // A start value meant to match no instalment, so that the first row is not taken for a repeat.
    int fatura = -1;
    for (int r = 0; r < q->RecordCount(); ++r) {
        // Comparing with the previous row is enough because the ORDER BY ends in FATURA, which
        // puts the rows of one instalment side by side. Changing that order would let duplicate
        // slips through.
        if (inteiro(*q, "FATURA", r) == fatura)
            continue; // one row per instalment even when the order has two invoices
        fatura = inteiro(*q, "FATURA", r);
        const int receber = inteiro(*q, "RECEBER", r);
        auto it = lidas.find(receber);
        if (it == lidas.end()) {
            // An order without a valid invoice still comes through the LEFT JOIN; a number that is
            // not above 0 is passed on as an empty text.
            const int nf = inteiro(*q, "NF", r);
            it = lidas.emplace(receber, LerParcelasBoleto(c, empresa, receber, nf > 0 ? QString::number(nf) : QString(),
                                                          texto(*q, "CHAVE", r)))
                     .first;
        }
        // The cached vector may hold other instalments of the title, so only the one of the
        // current row is taken. This keeps the slips in the order of the query.
        for (const ParcelaBoleto &p : it->second) {
            if (p.fatura != fatura)
                continue;
            // If the preparation throws, the titles made so far are freed with `b` and the caller
            // gets no partial list.
            std::unique_ptr<TgbTitulo> t = PrepararTituloBoleto(p, *setup, banco);
            // Payment place and instructions are set after the preparation, so the list's own
            // texts are the ones that stay.
            t->LocalPagamento = local;
            t->Instrucoes = InstrucoesBoletoRomaneio(p, *setup, banco);
            b.titulos.push_back(std::move(t));
        }
    }
    return b;
}

void GerarPDFBoletosRomaneio(const BoletosRomaneio &boletos, const QString &caminho)
{
    // A refused list also stops here, as it carries no titles.
    if (boletos.titulos.empty())
        return;
    std::vector<const TgbTitulo *> paginas;
    for (const auto &t : boletos.titulos)
        paginas.push_back(t.get());
    GerarPDFBoletos(paginas, caminho);
}
