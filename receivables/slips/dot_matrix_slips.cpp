/*
 * Prints slip values at the line and column where a bank's pre-printed form expects them.
 * formularioDo answers the table of positions for one bank; EmitirBoletosMatriciais sets up and
 * opens the report, then fills one page per instalment through a helper that skips positions the
 * form lacks. The printing repeats neither the check of ValidarBoletos nor that of
 * BancoComBoletoMatricial, so both belong before it.
 */
#include "dot_matrix_slips.h"

#include "core/korvat/korvat.h"
#include "core/report/format_float.h"
#include "core/report/text_report.h"

namespace {

constexpr int B = Estilo::Negrito, P = Estilo::Normal, C = Estilo::Cpi17;

struct Pos
{
    // A position given as two numbers, such as {8, 5}, keeps the bold default; a third number sets
    // another style.
    int linha = 0, coluna = 0, estilo = B; // linha 0: not printed
};

// where one bank's form takes each value
struct Formulario
{
    Pos local, vencimento, emissao, documento, valor, mensagem[4], anotacao, desconto, juros, multa;
    Pos sacado;
    int larguraRazao = 40, larguraFantasia = 30;
    Pos cnpj, endereco;
    int larguraEndereco = 40;
    Pos bairro, cidade, uf, cep, codigo;
};

Formulario formularioDo(int banco)
{
    Formulario f;
    f.mensagem[0] = {8, 5};
    f.mensagem[1] = {9, 5};
    f.mensagem[2] = {10, 5};
    f.mensagem[3] = {11, 5};
    f.anotacao = {12, 5};
    f.desconto = {13, 5};
    f.juros = {14, 5};
    f.multa = {15, 5};
    // The payer line is 5 + 1 + 40 + 1 + 30 = 77 characters long. In the normal pitch it would run
    // from column 3 to 79, across the CNPJ at column 60, hence the condensed style.
    f.sacado = {16, 3, C};
    f.cnpj = {16, 60, P};
    f.endereco = {17, 3, P};
    f.bairro = {17, 60, B};
    f.cidade = {18, 12, P};
    f.uf = {18, 45, P};
    f.cep = {18, 50, P};
    f.codigo = {20, 60, B};
    switch (banco) {
    case 1:
        f.vencimento = {2, 70};
        f.emissao = {5, 1};
        f.documento = {5, 20};
        f.valor = {7, 70};
        f.larguraRazao = 35;
        f.larguraFantasia = 20;
        f.cnpj = {16, 60, B};
        f.endereco = {17, 3, B};
        f.larguraEndereco = 30;
        f.cidade = {18, 12, B};
        f.uf = {18, 55, B};
        f.cep = {18, 60, B};
        break;
    case 399:
        f.vencimento = {2, 74};
        f.emissao = {6, 1};
        f.documento = {6, 13};
        f.valor = {7, 74};
        break;
    case 237:
        f.local = {1, 1, P};
        f.vencimento = {1, 62};
        f.emissao = {4, 1};
        f.documento = {4, 17};
        f.valor = {6, 64};
        f.mensagem[0] = {9, 5};
        f.mensagem[1] = {10, 5};
        f.mensagem[2] = {11, 5};
        f.mensagem[3] = {};
        f.anotacao = {9, 5};
        f.desconto = {12, 5};
        f.juros = {13, 5};
        f.multa = {14, 5};
        f.sacado = {15, 3, C};
        f.cnpj = {15, 60, P};
        f.endereco = {16, 3, P};
        f.bairro = {16, 60, B};
        f.cidade = {17, 12, P};
        f.uf = {17, 45, P};
        f.cep = {17, 50, P};
        break;
    // Codes outside the six banks end up on this layout too; BancoComBoletoMatricial is what tells
    // them apart.
    default: // 104, 341, 3
        f.vencimento = {2, 62};
        f.emissao = {6, 1};
        f.documento = {6, 13};
        f.valor = {7, 64};
        break;
    }
    return f;
}

QString data(const QDate &d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

// a name in its field: filled with blanks, never longer than the field
QString campo(const QString &texto, int largura) { return PadL(texto.left(largura), largura, QStringLiteral(" "), PadDireita); }

} // namespace

bool ValidarBoletos(const std::vector<ParcelaBoleto> &parcelas)
{
    // An empty list passes.
    for (const ParcelaBoleto &p : parcelas)
        if (p.banco == 0 || p.codigoCobranca == 0)
            return false;
    return true;
}

bool BancoComBoletoMatricial(int banco)
{
    // Keep this list in step with formularioDo, where 104, 341 and 3 have no case of their own and
    // share the default.
    return banco == 1 || banco == 104 || banco == 237 || banco == 399 || banco == 341 || banco == 3;
}

void EmitirBoletosMatriciais(TextReport &r, int banco, const std::vector<ParcelaBoleto> &parcelas,
                             const SetupDaParcela &setup)
{
    // The form follows the `banco` argument and not each instalment's own bank, so one call prints
    // on a single kind of form.
    const Formulario f = formularioDo(banco);
    r.TamanhoQteLinhas = 24;
    r.TamanhoQteColunas = 82;
    r.TamanhoQteLPP = TipoLPP::Seis;
    r.FonteTamanhoPadrao = TipoFonteTamanho::S12cpp;
    r.PortaComunicacao = QStringLiteral("LPT1");
    r.Acentuacao = TipoAcentuacao::Transliterate;
    r.TitulodoRelatorio = QStringLiteral("Boleto Bancario");
    r.OpcoesPreview.Preview = true;
    r.OpcoesPreview.PreviewZoom = 159;
    r.OpcoesPreview.CaptionPreview = QStringLiteral("Boleto Bancario");
    r.Abrir();
    auto imp = [&r](const Pos &pos, const QString &texto) {
        if (pos.linha > 0)
            r.ImpF(pos.linha, pos.coluna, texto, pos.estilo);
    };
    for (size_t i = 0; i < parcelas.size(); ++i) {
        const ParcelaBoleto &p = parcelas[i];
        // The break comes before each page but the first, so no blank form is fed after the last
        // instalment.
        if (i > 0)
            r.Novapagina();
        const std::optional<SetupBoleto> s = setup(p);
        if (s)
            imp(f.local, s->localPagamento);
        imp(f.vencimento, data(p.vencimento));
        imp(f.emissao, data(p.emissao));
        // Title 123, instalment 2 of 3, prints as "123 - 2/3" with the title right-aligned in 10
        // characters.
        imp(f.documento, PadL(p.titulo, 10, QStringLiteral(" ")) + QStringLiteral(" - ") + QString::number(p.parcela) +
                             QLatin1Char('/') + QString::number(p.parcelas));
        // The printed value includes the instalment's taxa: 100.00 with a taxa of 2.50 prints as
        // 102.50.
        imp(f.valor, PadL(FormatFloat(QStringLiteral("###,##0.00"), p.valor + p.taxa), 10, QStringLiteral(" ")));
        if (s) {
            for (int m = 0; m < 4; ++m)
                if (s->imprimirMensagem[m])
                    imp(f.mensagem[m], s->mensagens[m]);
            if (p.desconto > Decimal())
                imp(f.desconto, QStringLiteral("DESCONTO DE R$ ") + FormatFloat(QStringLiteral("##,##0.00"), p.desconto) +
                                    QStringLiteral(" ATE ") + data(p.vencimento));
            if (p.jurosDiarios() > Decimal())
                imp(f.juros, QStringLiteral("APOS ") + data(p.vencimento) + QStringLiteral(" JUROS DE R$:") +
                                 FormatFloat(QStringLiteral("#,##0.00"), p.jurosDiarios()) + QStringLiteral(" AO DIA"));
            // multa is printed as a percentage, and valorMulta() as the money it comes to.
            if (p.multa > Decimal())
                imp(f.multa, QStringLiteral("MULTA DE :") + FormatFloat(QStringLiteral("##0.00"), p.multa) +
                                 QStringLiteral("%      R$: ") + FormatFloat(QStringLiteral("###,##0.00"), p.valorMulta()));
        }
        // after the messages: on Bradesco's form the remark stands over the first
        imp(f.anotacao, p.anotacao);
        // Customer 42 starts the line as "00042-". Both names are cut and filled to their widths,
        // so the second one starts at the same column on each page.
        imp(f.sacado, PadL(QString::number(p.cliente), 5, QStringLiteral("0")) + QLatin1Char('-') +
                          campo(p.razao, f.larguraRazao) + QLatin1Char('-') + campo(p.fantasia, f.larguraFantasia));
        imp(f.cnpj, p.cnpj);
        imp(f.endereco, p.endereco.left(f.larguraEndereco));
        imp(f.bairro, p.bairro);
        // From column 12, 20 characters end at column 31, clear of the state at column 45 or 55.
        imp(f.cidade, p.cidade.left(20));
        imp(f.uf, p.uf);
        imp(f.cep, p.cep);
        // This is the instalment's FATURA, the number by which a settlement finds it
        // (DadosBaixa::fatura).
        imp(f.codigo, QStringLiteral("COD. BAIXA ") + QString::number(p.fatura));
    }
}
