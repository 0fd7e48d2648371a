/*
 * Places the text of a cheque, and of its file copy, at fixed lines and columns of a report page.
 * Each kind has its own opening routine, which sets the page size and must run before the matching
 * print routine. The copy reuses the cheque print for the top of the page and adds its own data
 * and the signature box below, so moving a cheque field moves it in both.
 */
#include "cheque_layout.h"

#include "core/korvat/korvat.h"
#include "core/report/text_report.h"

#include <array>

namespace {

constexpr int kNegrito = Estilo::Negrito;

// a line of the signature box: `sep` at the given columns, `fill` between
QString linhaDaCaixa(std::initializer_list<int> colunas, QChar sep, QChar fill)
{
    // Columns count from 1 and must lie between 1 and 95, the width of the line; hence the step
    // back by one when indexing.
    QString s(95, fill);
    for (int c : colunas)
        s[c - 1] = sep;
    return s;
}

} // namespace

// Each name is padded to nine characters so that the year after it doesn't shift with the month. A
// number outside 1 to 12 gives nine blanks, which keeps the same width.
QString MesCheque(int mes)
{
    static const std::array<const char *, 12> nomes = {"JANEIRO  ", "FEVEREIRO", "MARCO    ", "ABRIL    ",
                                                        "MAIO     ", "JUNHO    ", "JULHO    ", "AGOSTO   ",
                                                        "SETEMBRO ", "OUTUBRO  ", "NOVEMBRO ", "DEZEMBRO "};
    if (mes < 1 || mes > 12)
        return QString(9, QLatin1Char(' '));
    return QString::fromLatin1(nomes[size_t(mes - 1)]);
}

// Fills the space after the words with asterisks up to 180 characters, so ImprimirCheque can cut
// fixed slices without checking the length.
QString ExtensoCheque(const Decimal &valor)
{
    return PadL(Extenso(valor), 180, QLatin1Char('*'), PadDireita).toUpper();
}

// An empty result means the cheque can be printed. Otherwise it is the message for the user, with
// the due date checked before the number.
QString ChequeSemDadosParaImprimir(const QDate &vencimento, const QString &cheque)
{
    if (!vencimento.isValid())
        return QStringLiteral("Atenção: Informe o vencimento do cheque !");
    if (cheque.trimmed().isEmpty())
        return QStringLiteral("Atenção: Informe o número do cheque !");
    return {};
}

void AbrirRelatorioCheque(TextReport &r)
{
    r.TamanhoQteLinhas = 20;
    r.TamanhoQteColunas = 80;
    r.TamanhoQteLPP = TipoLPP::Seis;
    r.FonteTamanhoPadrao = TipoFonteTamanho::S12cpp;
    r.Impressora = TipoImpressora::Epson;
    r.OpcoesPreview.PreviewZoom = 159;
    r.TitulodoRelatorio = QStringLiteral("Cheque");
    r.Abrir();
}

void ImprimirCheque(TextReport &r, const DadosCheque &d)
{
    const QString extenso = ExtensoCheque(d.valor);
    r.ImpVal(1, 62, d.valor, QStringLiteral("##,##0.00"), kNegrito | Estilo::Expandido);
    r.ImpF(2, 13, extenso.mid(0, 67), kNegrito);
    r.ImpF(4, 2, extenso.mid(67, 77), kNegrito);
    r.ImpF(5, 3, d.nominal, kNegrito);
    // the city keeps its 20 places so that the date stands where the form has it
    const QString cidade = PadL(d.cidade.left(20), 20, QLatin1Char(' '), PadDireita);
    r.ImpF(7, 35,
           cidade + QLatin1Char(',') + QString::number(d.emissao.day()) + QStringLiteral("   ") +
               MesCheque(d.emissao.month()) + QStringLiteral("       ") + QString::number(d.emissao.year()),
           kNegrito);
    // Only a cheque due after its issue date gets this note. Issued on 10/05 and due on 10/06 it
    // prints; due the same day, or without a valid due date, it doesn't.
    if (d.vencimento.isValid() && d.vencimento > d.emissao) {
        r.ImpF(13, 65, QStringLiteral("PARA O DIA"), kNegrito);
        r.ImpF(14, 65, d.vencimento.toString(QStringLiteral("dd/MM/yyyy")), kNegrito);
    }
}

void AbrirRelatorioCopiaCheque(TextReport &r)
{
    r.TamanhoQteLinhas = 34;
    r.TamanhoQteColunas = 96;
    r.TamanhoQteLPP = TipoLPP::Seis;
    r.FonteTamanhoPadrao = TipoFonteTamanho::S12cpp;
    r.Impressora = TipoImpressora::Epson;
    r.OpcoesPreview.Preview = true;
    r.OpcoesPreview.PreviewZoom = 159;
    r.TitulodoRelatorio = QStringLiteral("Cópia de Cheque");
    r.Abrir();
}

void ImprimirCopiaCheque(TextReport &r, const DadosCheque &d, const DadosCopiaCheque &copia)
{
    ImprimirCheque(r, d);
    const QString regua(95, QLatin1Char('-'));
    r.Imp(16, 1, regua);
    r.ImpF(17, 1, QStringLiteral("COPIA DE CHEQUE NUMERO : ") + copia.cheque, kNegrito);
    r.Imp(18, 1, regua);
    r.ImpF(19, 1, QStringLiteral("  BANCO : ") + copia.nomeBanco, kNegrito);
    r.ImpF(19, 40, QStringLiteral("AGENCIA : ") + copia.agencia, kNegrito);
    r.ImpF(19, 60, QStringLiteral("  CONTA : ") + copia.contaCorrente, kNegrito);
    r.ImpF(21, 1, QStringLiteral("UTILIZADO PARA :") + copia.historico, kNegrito);

    const QString borda = linhaDaCaixa({1, 15, 34, 54, 95}, QLatin1Char('+'), QLatin1Char('-'));
    const QString celulas = linhaDaCaixa({1, 15, 34, 54, 95}, QLatin1Char('|'), QLatin1Char(' '));
    r.Imp(23, 1, linhaDaCaixa({1, 54, 95}, QLatin1Char('+'), QLatin1Char('-')));
    r.Imp(24, 1,
          QStringLiteral("|               VISTOS                               |ASSINADO POR:                           |"));
    r.Imp(25, 1, borda);
    r.Imp(26, 1,
          QStringLiteral("|ASSINANTE    |CONFERENTE        |CONTADOR           |                                        |"));
    r.Imp(27, 1, borda);
    for (int linha : {28, 29, 31, 32})
        r.Imp(linha, 1, celulas);
    r.Imp(30, 1, celulas.left(54) + QString(40, QLatin1Char('-')) + QLatin1Char('|'));
    r.Imp(33, 1, borda);
}
