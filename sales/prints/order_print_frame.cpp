/*
 * Sets up the report for each print component, opens it, handles the page breaks and supplies the
 * text fills and grid helpers the layouts write with. A report is configured first and then opened
 * through AbrirLayoutPedido, which ties its page event to the caller's EstadoImpressaoPedido. From
 * then on the layout and the event move the same line counter. A grid's rule and empty row are
 * both derived from its heading, so the bars stay in line.
 */
#include "order_print_frame.h"

#include "core/korvat/korvat.h"
#include "core/report/format_float.h"
#include "core/utils/text_routines.h"

#include <QTime>

void ConfigurarComponentePedido(TextReport &rel, ComponentePedido componente)
{
    struct Desenho {
        ComponentePedido componente;
        TipoImpressora impressora;
        int linhas, colunas;
        const char *porta, *titulo;
        bool preview;
        int zoom;
        bool spooler;
    };
    static const Desenho desenhos[] = {
        {ComponentePedido::PEDIDO, TipoImpressora::Grafico, 66, 96, "", "Emissão de Pedido", false, 91, true},
        {ComponentePedido::PEDRESUMIDO, TipoImpressora::Epson, 66, 96, "LPT1", "Emissão de Pedido", false, 91, true},
        {ComponentePedido::MEDICAMENTO, TipoImpressora::Epson, 66, 96, "LPT1", "Emissão de Pedido", false, 91, true},
        {ComponentePedido::ORCAMENTO, TipoImpressora::Epson, 64, 96, "LPT1", "Emissao de Orcamento", false, 91, true},
        {ComponentePedido::EXTRATO, TipoImpressora::Epson, 66, 96, "LPT1", "Extrato de Contas a Receber", true, 91, true},
        {ComponentePedido::NP, TipoImpressora::Epson, 24, 96, "LPT1", "Nota Promissoria", false, 96, true},
        {ComponentePedido::CUPOM, TipoImpressora::Epson, 66, 40, "LPT1", "Modelo Cupom Fiscal", true, 91, false},
        {ComponentePedido::NOTA, TipoImpressora::Epson, 72, 96, "LPT1", "Emissao de Notas", false, 91, true},
    };
    // A component without a row in the table would keep whatever the report held before, so a new
    // enum value needs its own row.
    for (const Desenho &x : desenhos) {
        if (x.componente != componente)
            continue;
        rel.Impressora = x.impressora;
        rel.TamanhoQteLinhas = x.linhas;
        rel.TamanhoQteColunas = x.colunas;
        rel.PortaComunicacao = QString::fromLatin1(x.porta);
        rel.UsaGerenciadorImpr = x.spooler;
        rel.OpcoesPreview.CaptionPreview = QString::fromUtf8(x.titulo);
        rel.OpcoesPreview.Preview = x.preview;
        rel.OpcoesPreview.PreviewZoom = x.zoom;
    }
    // Must follow the loop, since the title is taken from the caption just set there; PEDRESUMIDO
    // alone has a title of its own.
    rel.TitulodoRelatorio = componente == ComponentePedido::PEDRESUMIDO ? QStringLiteral("PEDIDO RESUMIDO")
                                                                        : rel.OpcoesPreview.CaptionPreview;
    rel.Orientacao = TipoOrientacao::Retrato;
    rel.NumerodeCopias = 1;
    rel.Margens = MargensRelatorio{};
    rel.Acentuacao = TipoAcentuacao::Transliterate;
    rel.FonteTamanhoPadrao = TipoFonteTamanho::S12cpp;
    rel.TamanhoQteLPP = TipoLPP::Seis;
}

void PEDIDONewPage(EstadoImpressaoPedido &estado, int) { estado.LinhaPedido = 2; }

// Overwrites the preview flag and zoom that ConfigurarComponentePedido took from its table, so
// those values do not last past this call.
void AbrirImpressaoPedido(TextReport &rel)
{
    rel.Abrir();
    rel.OpcoesPreview.Preview = true;
    rel.OpcoesPreview.PreviewZoom = 159;
}

void AbrirLayoutPedido(TextReport &rel, EstadoImpressaoPedido &estado, bool regraPEDIDO)
{
    // The handler is in place before the report opens. It holds `estado` by reference, so `estado`
    // must live as long as the report can still start a page. The empty handler replaces one left
    // by an earlier layout, which would otherwise go on moving that layout's counter.
    if (regraPEDIDO)
        rel.OnNewPage = [&estado](int pagina) { PEDIDONewPage(estado, pagina); };
    else
        rel.OnNewPage = [](int) {};
    AbrirImpressaoPedido(rel);
}

// Writes at `L` and `L + 1`, so the caller must break while two lines are still free. `L` is set
// last: the page event may have put it at 2, and without that event it would still hold the old
// page's line.
void ContinuarNaProximaPagina(TextReport &rel, EstadoImpressaoPedido &estado, const QString &regra, int estilos)
{
    int &L = estado.LinhaPedido;
    rel.ImpF(L, 1, regra, estilos);
    rel.Imp(L + 1, 1, QStringLiteral("Continuação na próxima pagina..."));
    rel.Novapagina();
    rel.ImpF(2, 1, regra, estilos);
    L = 3;
}

namespace impressao_pedido
{
QString z(long long valor, int largura) { return PadL(QString::number(valor), largura, QLatin1Char('0'), PadEsquerda); }
QString z(const QString &texto, int largura) { return PadL(texto, largura, QLatin1Char('0'), PadEsquerda); }
QString r(const QString &texto, int largura) { return PadL(texto, largura, QLatin1Char(' '), PadEsquerda); }
QString l(const QString &texto, int largura) { return PadL(texto, largura, QLatin1Char(' '), PadDireita); }
QString d(const QString &texto, int largura) { return PadL(texto, largura, QLatin1Char('.'), PadDireita); }
QString pp(const QString &texto) { return NomeProprio(texto); }
QString fmt(const QString &mascara, const Decimal &valor) { return FormatFloat(mascara, valor); }
// An invalid date, such as an empty column, prints as blank text.
QString data(const QDate &d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }
QString hora() { return QTime::currentTime().toString(QStringLiteral("hh:mm:ss")); }
QString linhaDe(QChar c, int n) { return QString(n, c); }
} // namespace impressao_pedido

LinhaCondensada &LinhaCondensada::por(int coluna, const QString &valor)
{
    auto barra = [](QChar ch) { return ch == QLatin1Char('|') || ch == QLatin1Char('+'); };
    const bool proprias = valor.contains(QLatin1Char('|'));
    // Doubling both sides and adding 12 rounds to the nearest in integers: column 10 gives (9 x 34
    // + 12) / 24 = 13, for 12.75. Column 7, an exact 8.5, goes up to 9. Columns count from 1.
    int pos = ((coluna - 1) * 17 * 2 + 12) / 24; // (coluna - 1) x 17 / 12, to the nearest
    if (pos < texto_.size() && barra(texto_[pos]) && !valor.startsWith(QLatin1Char('|')))
        ++pos;
    QString v = valor;
    // In a cell of 5, "   12.50" drops its three blanks and fits whole, while "  1234.50" is still
    // too long without them and is cut to "1234.".
    if (!proprias)
        for (int i = pos; i < texto_.size(); ++i)
            if (barra(texto_[i])) {
                // a right-aligned value gives up its leading blanks before its digits
                while (v.size() > i - pos && v.startsWith(QLatin1Char(' ')))
                    v.remove(0, 1);
                v.truncate(i - pos);
                break;
            }
    // Pads a short line with blanks up to the value's end, so the replacement below overwrites as
    // many characters as it writes and later cells keep their place.
    if (texto_.size() < pos + v.size())
        texto_ = texto_.leftJustified(pos + int(v.size()), QLatin1Char(' '));
    texto_.replace(pos, v.size(), v);
    return *this;
}

QString RegraDaGrade(const QString &titulo)
{
    QString regra = titulo;
    for (QChar &ch : regra)
        ch = ch == QLatin1Char('|') ? QLatin1Char('+') : QLatin1Char('-');
    return regra;
}

// Takes the heading and not the rule, since the "+" of a rule would be blanked as well.
QString LinhaVaziaDaGrade(const QString &titulo)
{
    QString vazia = titulo;
    for (QChar &ch : vazia)
        if (ch != QLatin1Char('|'))
            ch = QLatin1Char(' ');
    return vazia;
}
