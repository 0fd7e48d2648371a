/*
 * Sets up the report, opens it and writes a two-page letter from the values in DadosProposta. Page
 * one uses fixed lines; on page two L moves down with the modules chosen and the notes, so the
 * value, notes and validity shift with them. Value and validity are texts printed as received,
 * without parsing or formatting.
 */
#include "commercial_proposal.h"

#include "core/korvat/korvat.h"

namespace
{
// Indexed by ModuloProposta, so the texts must follow the order of the enum. A module added there
// without a text here would leave a null pointer at the end of the array.
const char *const kTextosModulosProposta[QuantidadeModulosProposta] = {
    "SISTEMA DE FATURAMENTO",
    "SISTEMA DE COMPRAS",
    "SISTEMA DE ESCRITA FISCAL(ENTRADA E SAIDA DE NOTAS FISCAIS)",
    "SISTEMA DE CONTAS A RECEBER",
    "SISTEMA DE CONTAS A PAGAR",
    "SISTEMA DE CONTROLE DE SERVIÇOS",
    "SISTEMA DE FOLHA DE PAGAMENTO",
    "SISTEMA DE PONTO ELETRONICO",
    "SISTEMA DE CONTROLE DE CHEQUES",
    "SISTEMA DE CONTROLE DE FLUXO DE CAIXA",
    "SISTEMA DE P.D.V",
};
} // namespace

void EmitirProposta(TextReport &rel, const DadosProposta &d)
{
    rel.TamanhoQteLinhas = 66;
    rel.TamanhoQteColunas = 96;
    rel.Impressora = TipoImpressora::Epson;
    rel.PortaComunicacao = QStringLiteral("LPT1");
    rel.FonteTamanhoPadrao = TipoFonteTamanho::S12cpp;
    rel.OpcoesPreview.CaptionPreview = QStringLiteral("PROPOSTA COMERCIAL");
    rel.TitulodoRelatorio = QStringLiteral("PROPOSTA COMERCIAL");
    // An empty handler replaces whatever the report had, so a page change adds no heading of its
    // own.
    rel.OnNewPage = [](int) {};
    rel.OpcoesPreview.Preview = true;
    rel.OpcoesPreview.PreviewZoom = 159;
    rel.Abrir();
    const int N = Estilo::Negrito;
    rel.ImpF(10, 40, PadL(d.empresaCidade, 25, QLatin1Char(' '), PadDireita) + QLatin1Char(',') +
                         PadL(ExtensoMes(d.hoje), 25, QLatin1Char(' '), PadDireita),
             N);
    rel.Imp(15, 5, QStringLiteral("A"));
    rel.Imp(16, 5, d.clienteRazao);
    rel.Imp(17, 5, QStringLiteral("A/C: ") + d.att);
    rel.Imp(18, 5, QStringLiteral("ASSUNTO: ") + d.assunto);
    rel.Imp(23, 5, QStringLiteral("A implantação do sistema será realizado pala ") + d.empresaFantasia +
                       QStringLiteral(" através dos serviços de"));
    rel.Imp(24, 5, QStringLiteral("analise,suporte e consultoria para implantação do sistema. É importante  lembrar  que"));
    rel.Imp(25, 5, QStringLiteral("os serviços de implantação são definidos quanto a sua natureza em contrato."));
    rel.Imp(39, 5, QStringLiteral("A disposição para maiores esclarecimentos"));
    rel.Imp(41, 5, QStringLiteral("Atenciosamente"));
    rel.Imp(46, 5, QStringLiteral("________________________________________________."));
    rel.Imp(47, 5, d.empresaFantasia);

    rel.Novapagina();
    rel.ImpF(10, 5, QStringLiteral("Roteiro de implantação"), N);
    rel.Imp(12, 5, QStringLiteral("O sistema será implantado conforme segue abaixo."));
    rel.Imp(13, 5, QStringLiteral("tais processos denpende das horas disponiveis e recursos tecnológicos que a empresa"));
    rel.Imp(14, 5, QStringLiteral("conceder."));
    // L is the last line used, so a module goes to L + 1. Billing, purchases and fiscal books
    // alone take 17, 18 and 19, the last with an extra line on 20. After the loop L becomes 22,
    // which puts the total on 33, the notes heading on 35 and the first note on 36.
    int L = 16;
    for (int m = 0; m < QuantidadeModulosProposta; ++m) {
        if (!d.modulos[m])
            continue;
        rel.ImpF(L + 1, 5, QString::fromUtf8(kTextosModulosProposta[m]), N);
        if (m == ModEscrita) {
            rel.ImpF(L + 2, 5, QStringLiteral("Apuração de ICMS para entrega mensal de SPED Fiscal"), N);
            L += 2;
        } else {
            L += 1;
        }
    }
    L += 2;
    rel.ImpF(L + 11, 1, QStringLiteral("TOTAL DA PROPOSTA R$:") + d.valor, N);
    rel.ImpF(L + 13, 1, QStringLiteral("ANOTAÇÕES"), N | Estilo::Expandido);
    L += 14;
    for (const QString &linha : d.observacoes)
        rel.Imp(L++, 5, linha);
    // L already points past the last note, so two empty lines come before the validity.
    L += 2;
    rel.ImpF(L, 1, QStringLiteral("ESTA PROPOSTA TEM VALIDADE DE ") + d.validade + QStringLiteral(" DIAS"),
             N | Estilo::Expandido);
}
