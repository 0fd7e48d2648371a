/*
 * Checks the "Referente a" text, sets up the page and writes the receipt at fixed rows, with
 * everything below that text moving down by its length. The line check comes before the settings
 * and Abrir, so a refused text leaves the report untouched. Closing the report is left to the
 * caller.
 */
#include "receipt_print.h"

#include "core/korvat/korvat.h"
#include "core/report/text_report.h"
#include "core/utils/text_routines.h"

#include <QStringList>

void ImprimirReciboComercial(TextReport &r, const DadosReciboComercial &d)
{
    QStringList referente = d.referente.split(QLatin1Char('\n'));
    for (QString &l : referente)
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
    // Blank lines at the end do not count towards the limit, blank lines in between do. An empty
    // text splits into one empty line, which is removed here too.
    while (!referente.isEmpty() && referente.last().trimmed().isEmpty())
        referente.removeLast();
    if (referente.size() > LinhasReferenteRecibo)
        throw TextReportError(QStringLiteral("O campo \"Referente a\" tem %1 linhas; o recibo comporta no máximo %2.")
                                  .arg(referente.size())
                                  .arg(LinhasReferenteRecibo));

    r.TamanhoQteLinhas = 33;
    r.TamanhoQteColunas = 96;
    r.TamanhoQteLPP = TipoLPP::Seis;
    r.FonteTamanhoPadrao = TipoFonteTamanho::S12cpp;
    r.UsaGerenciadorImpr = true;
    r.NumerodeCopias = 2;
    r.OpcoesPreview.Preview = true;
    r.OpcoesPreview.PreviewZoom = 159;
    r.TitulodoRelatorio = QStringLiteral("Recibo Comercial");
    r.OnNewPage = nullptr;

    // The words cover amount plus interest, though the two are printed apart. The opening phrase
    // takes 17 characters, so 17 + 75 gives the first row the same 92 characters as the second.
    const QString extenso = PadL(Extenso(d.valor + d.juros).toUpper(), 200, QLatin1Char('*'), PadDireita);
    r.Abrir();
    r.ImpF(3, 40, QStringLiteral("RECIBO"), Estilo::Negrito | Estilo::Sublinhado | Estilo::Expandido);
    r.Imp(6, 69, QStringLiteral("VALOR R$ : "));
    r.ImpVal(6, 80, d.valor, QStringLiteral("###,##0.00"), Estilo::Negrito | Estilo::Cpi12);
    if (d.juros > Decimal()) {
        r.Imp(7, 69, QStringLiteral("JUROS R$:"));
        r.ImpVal(7, 80, d.juros, QStringLiteral("###,##0.00"), Estilo::Negrito | Estilo::Cpi12);
    }
    r.Imp(9, 1, QStringLiteral("Recebi(emos) de : ") + d.sacado + QStringLiteral("       CPF/CNPJ:") + d.sacadoCNPJ);
    r.Imp(10, 1, QStringLiteral("A quantia acima (") + extenso.mid(0, 75));
    r.Imp(11, 1, extenso.mid(75, 92));
    r.Imp(13, 1, QStringLiteral("REFERENTE A:"));
    int linha = 13;
    for (const QString &l : referente)
        r.Imp(linha++, 15, l);
    // The row after the last text line. With the full 4 lines it is 13 + 4 = 17, and the HORAS
    // row, 17 + 16 = 33, is the last of the page; one more line or row needs a longer page.
    const int a = 13 + int(referente.size());
    r.Imp(a + 3, 60, d.cidade.left(15) + QStringLiteral(",") + ExtensoMes(d.emissao));
    const QString regua = Replicate(QLatin1Char('-'), 50);
    r.Imp(a + 8, ColunaCentralizada(regua, 96), regua);
    const int coluna = ColunaCentralizada(d.emitente, 96);
    r.Imp(a + 9, coluna, d.emitente.trimmed());
    r.Imp(a + 10, coluna, QStringLiteral("CPF/CNPJ :") + d.emitenteCNPJ);
    r.Imp(a + 14, 1, QStringLiteral("USUARIO_:") + d.usuario);
    r.Imp(a + 15, 1, QStringLiteral("TERMINAL:") + d.terminal);
    r.Imp(a + 16, 1, QStringLiteral("HORAS___:") + d.hora.toString(QStringLiteral("hh:mm:ss")));
}
