/*
 * Lays out address labels and billing slips on a text report by fixed row and column. Each
 * printing routine sets the page size and preview options, opens the report, writes a page per
 * label or customer and closes it. The page break comes before each page except the first, so the
 * report does not end on a blank page. Amounts, due dates and interest come from the customer's
 * terms and the billing rules; nothing is read from the database here.
 */
#include "billing_prints.h"

#include "billing_rules.h"

#include "core/korvat/korvat.h"
#include "core/report/format_float.h"
#include "core/report/text_report.h"
#include "receivables/slips/slip_preparation.h"

namespace
{

// Both label routines call this before opening the report. The layout fills at most five of the
// six lines, so the last one stays blank.
void prepararEtiqueta(TextReport &rel)
{
    rel.TamanhoQteLinhas = 6;
    rel.TamanhoQteColunas = 40;
    rel.TitulodoRelatorio = QStringLiteral("Etiquetas");
    rel.OpcoesPreview.Preview = true;
    rel.OpcoesPreview.PreviewZoom = 91;
}

// the city and its state after it: the label's own state, whatever it is
QString cidadeUF(const EnderecoEtiqueta &e)
{
    return e.cidade.left(15) + (e.uf.isEmpty() ? QString() : QStringLiteral("-") + e.uf);
}

// The cuts keep a row within 40 columns: a 25-character district plus " CEP:" takes 30, which
// leaves 10 for the postal code.
void etiqueta(TextReport &rel, const EnderecoEtiqueta &e, bool comFone)
{
    rel.Imp(1, 1, e.razao.left(30));
    rel.Imp(2, 1, e.endereco.left(30));
    rel.Imp(3, 1, e.bairro.left(25) + QStringLiteral(" CEP:") + e.cep);
    rel.Imp(4, 1, cidadeUF(e));
    if (comFone)
        rel.Imp(5, 1, QStringLiteral("FONE:") + e.fone);
}

} // namespace

// The values are matched to the fields by position and all are text, so a swapped pair would still
// compile.
EnderecoEtiqueta EnderecoDoCliente(const ClienteCobranca &c)
{
    return {c.razao, c.endereco, c.bairro, c.cep, c.cidade, c.uf, c.fonei};
}

void ImprimirEtiquetasRemetente(TextReport &rel, const EnderecoEtiqueta &empresa, int quantidade)
{
    prepararEtiqueta(rel);
    rel.Abrir();
    // A quantity of zero or less opens and closes the report without a label.
    for (int i = 0; i < quantidade; ++i) {
        if (i > 0)
            rel.Novapagina();
        etiqueta(rel, empresa, false);
    }
    rel.Fechar();
}

void ImprimirEtiquetasDestinatario(TextReport &rel, const std::vector<ClienteCobranca> &clientes)
{
    prepararEtiqueta(rel);
    rel.Abrir();
    for (size_t i = 0; i < clientes.size(); ++i) {
        if (i > 0)
            rel.Novapagina();
        etiqueta(rel, EnderecoDoCliente(clientes[i]), true);
    }
    rel.Fechar();
}

void ImprimirBoletosCobranca(TextReport &rel, const std::vector<ClienteCobranca> &clientes, const QDate &hoje,
                             const Decimal &juroDiario,
                             const std::function<std::optional<SetupBoleto>(int banco)> &setup)
{
    rel.TamanhoQteLinhas = 24;
    rel.TamanhoQteColunas = 82;
    rel.TitulodoRelatorio = QStringLiteral("Boletos");
    rel.OpcoesPreview.Preview = true;
    rel.OpcoesPreview.PreviewZoom = 159;
    const int N = Estilo::Negrito;
    rel.Abrir();
    for (size_t i = 0; i < clientes.size(); ++i) {
        const ClienteCobranca &c = clientes[i];
        if (i > 0)
            rel.Novapagina();
        const QString vencimento = TextoVencimentoCobranca(hoje, c.dia);
        rel.ImpF(2, 70, vencimento, N);
        rel.ImpF(5, 1, hoje.toString(QStringLiteral("dd/MM/yyyy")), N);
        rel.ImpVal(7, 70, c.valor, QStringLiteral("###,##0.00"), N);
        // An empty `setup` function and a customer without a slip setup are treated alike: neither
        // messages nor late interest are printed.
        if (const auto s = setup ? setup(c.banco) : std::nullopt) {
            // A message keeps its own row even when an earlier one is switched off: the third is
            // printed on row 10 either way.
            for (int m = 0; m < 4; ++m)
                if (s->imprimirMensagem[m])
                    rel.ImpF(8 + m, 5, s->mensagens[m], N);
            const Decimal juro = JuroDiarioCobranca(c.valor, juroDiario);
            if (juro > Decimal())
                rel.ImpF(14, 5,
                         QStringLiteral("APOS ") + vencimento + QStringLiteral(" MORA DIARIA DE R$ ") +
                             FormatFloat(QStringLiteral("#,##0.00"), juro),
                         N);
        }
        // The three padded parts and two dashes make 62 characters. Condensed type keeps them
        // clear of the CNPJ at column 60 of the same row.
        rel.ImpF(16, 3,
                 PadL(QString::number(c.cliente), 5, QLatin1Char(' '), PadDireita) + QLatin1Char('-') +
                     PadL(c.razao.left(35), 35, QLatin1Char(' '), PadDireita) + QLatin1Char('-') +
                     PadL(c.fantasia.left(20), 20, QLatin1Char(' '), PadDireita),
                 Estilo::Cpi17);
        rel.ImpF(16, 60, c.cnpj, N);
        rel.ImpF(17, 3, c.endereco.left(30), N);
        rel.ImpF(17, 60, c.bairro, N);
        rel.ImpF(18, 12, c.cidade.left(20), N);
        rel.ImpF(18, 55, c.uf, N);
        rel.ImpF(18, 60, c.cep, N);
    }
    rel.Fechar();
}
