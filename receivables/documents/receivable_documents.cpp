/*
 * Prints a receivable title on its paper forms: LerDocumentoReceber fills one DocumentoReceber
 * from the database, and the writers place its values on a TextReport by line and column. Each
 * writer first calls preparar, which sets the page and opens the report. Forms with a page per
 * instalment go through porParcela; Carnet stacks several on a page, and the envelopes ignore
 * instalments. Framed forms build whole lines of fixed width, so a change to one field's width
 * must be made up by its neighbours; pre-printed forms place single values.
 */
#include "receivable_documents.h"

#include "customer_rows.h"

#include "core/data/connection.h"
#include "core/data/query.h"
#include "core/korvat/korvat.h"
#include "core/report/format_float.h"
#include "core/report/text_report.h"

#include <QColor>

namespace
{

// Styles combine with |, as in the heading of NotaPromissoria, which is bold and expanded.
constexpr int N = Estilo::Negrito;

// filled with blanks on the right to n, cut to n
QString dir(const QString &s, int n) { return PadL(s.left(n), n, QStringLiteral(" "), PadDireita); }
// right-aligned in n, cut to n
QString esq(const QString &s, int n) { return PadL(s.left(n), n, QStringLiteral(" ")); }
// an amount right-aligned in n (never cut)
QString esqValor(const Decimal &v, int n) { return PadL(FormatFloat(QStringLiteral("###,##0.00"), v), n, QStringLiteral(" ")); }
// zeros(7, 5) gives "00007".
QString zeros(long long v, int n) { return PadL(QString::number(v), n, QStringLiteral("0")); }
// An unset date becomes an empty text with no width; NotaPromissoria pads the result to 10 to hold
// its frame.
QString data(const QDate &d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }
QString brancos(int n) { return QString(n, QLatin1Char(' ')); }
// Same format as esqValor but without padding, for a place with free width or a caller that pads
// with another character.
QString valor(const Decimal &v) { return FormatFloat(QStringLiteral("###,##0.00"), v); }

// the report's common settings: Epson, 6 lpi, 12 cpi, the preview at 159 %
void preparar(TextReport &r, int linhas, int colunas, const QString &caption)
{
    // The page size comes from the caller because the forms differ in length: 33 lines for the
    // framed duplicata, 66 for the booklet.
    r.TamanhoQteLinhas = linhas;
    r.TamanhoQteColunas = colunas;
    r.TamanhoQteLPP = TipoLPP::Seis;
    r.FonteTamanhoPadrao = TipoFonteTamanho::S12cpp;
    r.Impressora = TipoImpressora::Epson;
    r.PortaComunicacao = QStringLiteral("LPT1");
    r.UsaGerenciadorImpr = true;
    r.Acentuacao = TipoAcentuacao::Transliterate;
    r.Margens = {};
    r.NumerodeCopias = 1;
    r.Orientacao = TipoOrientacao::Retrato;
    r.TitulodoRelatorio = caption;
    r.OpcoesPreview.Preview = true;
    r.OpcoesPreview.PreviewZoom = 159;
    r.OpcoesPreview.CaptionPreview = caption;
    // Opening comes last, once the settings above are in place; the writers start printing right
    // after it.
    r.Abrir();
}

// one section per instalment, a new page between them
template <typename Secao>
void porParcela(TextReport &r, const DocumentoReceber &d, Secao secao)
{
    // The break comes before each section except the first, so three instalments make two breaks
    // and no empty page follows the last. A title without instalments opens the report but prints
    // no section.
    for (size_t i = 0; i < d.parcelasTitulo.size(); ++i) {
        if (i > 0)
            r.Novapagina();
        secao(d.parcelasTitulo[i]);
    }
}

// This test and the next differ only for a type that is neither F nor J, such as a blank one: here
// it counts as a company and the CNPJ is printed, in the next it counts as a person and the CPF is
// printed. The framed forms use this one, the pre-printed forms the other.
bool pessoaJuridicaSalvoF(const PessoaDocumento &p) { return p.pessoa.trimmed() != QLatin1String("F"); }
bool pessoaJuridicaSoJ(const PessoaDocumento &p) { return p.pessoa.trimmed() == QLatin1String("J"); }

// The separator is printed even when city and state are both empty.
QString cidadeUF(const PessoaDocumento &p) { return p.nomeCidade + QStringLiteral(" - ") + p.uf; }

// The frame of EmitirDuplicata is 94 columns wide, here 1 + 46 + 1 + 45 + 1. The lines between the
// rules have to add up to the same 94 or the right edge breaks.
const QString kRegraA = QStringLiteral("+----------------------------------------------+---------------------------------------------+");
// Cells of 16, 17, 11, 22 and 22 columns; the heading line and the value line between these rules
// follow the same widths.
const QString kRegraB = QStringLiteral("+----------------+-----------------+-----------+----------------------+----------------------+");
const QString kRegraExtenso =
    QStringLiteral("|              | +----------+----------------------------------------------------------------+");
// The note's frame is 88 columns: two borders and 86 between them. kLinhaNota is the empty line of
// the same width.
const QString kMolduraNota = QStringLiteral("+") + QString(86, QLatin1Char('-')) + QStringLiteral("+");
const QString kLinhaNota = QStringLiteral("|") + brancos(86) + QStringLiteral("|");

} // namespace

// The filler takes up the room after the words, so nothing can be written in behind them, and it
// lets the writers slice the text with mid at fixed places and still get full lines. Only the
// start is printed: 126 characters on the framed duplicata, 112 on model II, 135 on the framed
// note and 120 on the pre-printed ones.
QString ExtensoDocumento(const Decimal &v) { return PadL(Extenso(v), 200, QStringLiteral("*"), PadDireita); }

// Runs one query for the title with its species and plan, two for the customer and the company,
// and one for the instalments. When the title is not found it returns before touching d. The left
// joins let a title without species or plan still be read.
bool LerDocumentoReceber(Connection &c, int empresa, int receber, DocumentoReceber &d)
{
    Query q(&c);
    q.setSQL(QStringLiteral(
        "SELECT R.TITULO, R.EMISSAO, R.TOTAL, R.CLIENTE, R.ESPECIE, E.DESCRICAO AS NOME_ESPECIE, F.PARCELAS, "
        "F.JURO_MORA, F.MULTA FROM RECEBER R LEFT JOIN ESPECIE E ON E.ESPECIE = R.ESPECIE "
        "LEFT JOIN FORMAPGTO F ON F.FORMAPGTO = R.PLANO WHERE R.EMPRESA = :EMPRESA AND R.RECEBER = :RECEBER"));
    q.setParam(QStringLiteral("EMPRESA"), empresa);
    q.setParam(QStringLiteral("RECEBER"), receber);
    q.Open();
    if (q.IsEmpty())
        return false;
    auto v = [&q](const char *campo) { return q.value(QString::fromLatin1(campo)); };
    d.titulo = dbvalue::toString(v("TITULO")).trimmed();
    d.emissao = dbvalue::toDate(v("EMISSAO"));
    d.total = dbvalue::toDecimal(v("TOTAL"));
    d.especie = int(dbvalue::toInt(v("ESPECIE")));
    d.especieDescricao = dbvalue::toString(v("NOME_ESPECIE")).trimmed();
    // This is the number in the plan, not the count of rows read below. It is what the forms print
    // after the slash, so instalment 2 of a plan of 6 shows as 2/6 even if fewer rows exist.
    d.parcelas = int(dbvalue::toInt(v("PARCELAS")));
    d.juroMora = dbvalue::toDecimal(v("JURO_MORA"));
    d.multa = dbvalue::toDecimal(v("MULTA"));
    // A customer that is not found does not make the read fail: sacado is then the empty row with
    // code 0.
    d.sacado = LerPessoaCliente(c, int(dbvalue::toInt(v("CLIENTE"))));
    d.empresa = LerPessoaEmpresa(c, empresa);

    Query p(&c);
    p.setSQL(QStringLiteral("SELECT PARCELA, FATURA, VALOR, VENCIMENTO, VALOR_DESCONTO FROM RECEBER_PARCELA "
                            "WHERE RECEBER = :RECEBER ORDER BY PARCELA"));
    p.setParam(QStringLiteral("RECEBER"), receber);
    p.Open();
    // Without this, a DocumentoReceber used for a second title would keep the first one's
    // instalments. The ORDER BY above sets the order in which the forms print them.
    d.parcelasTitulo.clear();
    for (int i = 0; i < p.RecordCount(); ++i) {
        ParcelaDocumento pd;
        pd.parcela = int(dbvalue::toInt(p.value(QStringLiteral("PARCELA"), i)));
        pd.fatura = dbvalue::toInt(p.value(QStringLiteral("FATURA"), i));
        pd.valor = dbvalue::toDecimal(p.value(QStringLiteral("VALOR"), i));
        pd.vencimento = dbvalue::toDate(p.value(QStringLiteral("VENCIMENTO"), i));
        pd.desconto = dbvalue::toDecimal(p.value(QStringLiteral("VALOR_DESCONTO"), i));
        d.parcelasTitulo.push_back(pd);
    }
    return true;
}

// Draws the complete framed duplicata, 32 lines on a page of 33, so there is room for just one
// more line. It is the one writer that uses the working-company texts (empresaFantasia,
// empresaEndereco and the rest), so the caller has to fill them before this call; only the
// company's city and state come from d.empresa.
void EmitirDuplicata(TextReport &r, const DocumentoReceber &d)
{
    preparar(r, 33, 96, QStringLiteral("Duplicata Comercial"));
    const PessoaDocumento &s = d.sacado;
    // The left margin box and the opening of the right one, 19 columns. A 13-column label, a
    // 61-column value and the closing bar bring the line to 94.
    const QString lado = QStringLiteral("|              | | ");
    porParcela(r, d, [&](const ParcelaDocumento &p) {
        const QString vencimento = data(p.vencimento);
        const QString extenso = ExtensoDocumento(p.valor).toUpper();
        int l = 0;
        // The counter moves before printing, so after a call l is still the line just written, and
        // r.ImpF(l, ...) adds to that same line. It starts again at 0 for each instalment because
        // it lives inside the section.
        auto linha = [&](const QString &texto) { r.Imp(++l, 1, texto); };
        linha(kRegraA);
        linha(QStringLiteral("|") + brancos(45) + QStringLiteral(" |") + dir(d.empresaEndereco, 45) + QStringLiteral("|"));
        // Written over the blanks of the line above, because bold and colour apply to a single
        // print call and the frame itself is plain.
        r.ImpF(l, 2, dir(d.empresaFantasia, 30), N, QColor(Qt::blue));
        linha(QStringLiteral("+----------------------------------------------|") + dir(cidadeUF(d.empresa), 45) +
              QStringLiteral("|"));
        linha(QStringLiteral("|") + dir(d.empresaFantasia, 45) + QStringLiteral(" |TEL:") + dir(d.empresaFone, 18) +
              QStringLiteral("FAX:") + dir(d.empresaFax, 18) + QStringLiteral(" |"));
        linha(kRegraA);
        linha(QStringLiteral("|CNPJ:") + dir(d.empresaCNPJ, 21) + QStringLiteral(" I.E:") + esq(d.empresaInscricao, 15) +
              QStringLiteral("|     DATA DE EMISSAO: ") + data(d.emissao) + QStringLiteral("             |"));
        linha(kRegraB);
        linha(QStringLiteral("|  Fatura No.    | Valor da Fatura |Duplic. No.|  Valor da Duplicata  |    Vencimento        |"));
        linha(kRegraB);
        // The first cell is 10 + 1 + 2 + 1 + 2 = 16 columns: title number, a space, instalment,
        // slash, plan total.
        linha(QStringLiteral("|") + esq(d.titulo, 10) + QStringLiteral(" ") + esq(QString::number(p.parcela), 2) +
              QStringLiteral("/") + esq(QString::number(d.parcelas), 2) + QStringLiteral("|") + esqValor(d.total, 17) +
              QStringLiteral("|") + esq(QString::number(p.fatura), 11) + QStringLiteral("|      ") +
              esqValor(p.valor, 16) + QStringLiteral("|    ") + vencimento + QStringLiteral("        |"));
        linha(kRegraB);
        linha(QStringLiteral("|                |                                                                           |"));
        linha(QStringLiteral("+--------------+ |               Desconto de R$: ") + esqValor(p.desconto, 10) +
              QStringLiteral("      ATE A DATA : ") + vencimento + QStringLiteral("     |"));
        // the plan's daily rate, as the booklet prints it
        linha(QStringLiteral("|              | |   Juros de mora diário de R$: ") +
              PadL(FormatFloat(QStringLiteral("##0.00"), d.juroMora), 5, QStringLiteral(" ")) +
              QStringLiteral(" %         APOS DATA DE VENCIMENTO.    |"));
        linha(QStringLiteral("|              | +---------------------------------------------------------------------------+"));
        // The 61 columns after the label are shared out as 5 for the code, 1 for the dash and 55
        // for the name.
        linha(lado + QStringLiteral("Sacado.....: ") + zeros(s.codigo, 5) + QStringLiteral("-") +
              dir(s.razao, 55) + QStringLiteral("|"));
        linha(lado + QStringLiteral("Endereço...: ") + dir(s.endereco, 61) + QStringLiteral("|"));
        linha(lado + QStringLiteral("Cidade.....: ") + dir(cidadeUF(s), 61) + QStringLiteral("|"));
        linha(lado + QStringLiteral("Praça PGTO.: ") + dir(cidadeUF(d.empresa), 30) +
              QStringLiteral("       CEP: ") + dir(s.cep.trimmed(), 10) + QStringLiteral("         |"));
        // Both branches fill the same width: 18 for the first number, 24 for the second label and
        // 19 for the second number.
        if (pessoaJuridicaSalvoF(s))
            linha(lado + QStringLiteral("CNPJ.......: ") + dir(s.cnpj, 18) +
                  QStringLiteral("    INSCRIÇÃO ESTADUAL: ") + dir(s.inscricao, 19) + QStringLiteral("|"));
        else
            linha(lado + QStringLiteral("CPF........: ") + dir(s.cpf, 18) +
                  QStringLiteral("                    RG: ") + dir(s.rg, 19) + QStringLiteral("|"));
        linha(kRegraExtenso);
        linha(QStringLiteral("|              | |   VALOR  | "));
        // The words fill columns 31 to 93 and the closing bar goes separately to 94. The second
        // line takes the next 63 characters, so the start of one slice must follow the length of
        // the other.
        r.ImpF(l, 31, extenso.mid(0, 63), N);
        r.Imp(l, 94, QStringLiteral("|"));
        linha(QStringLiteral("|              | |  EXTENSO | "));
        r.ImpF(l, 31, extenso.mid(63, 63), N);
        r.Imp(l, 94, QStringLiteral("|"));
        linha(kRegraExtenso);
        linha(QStringLiteral("|              | | Reconheço a exatidão desta duplicata na importância acima. que pagaremos a|"));
        // The name is followed by dots up to 42 columns, which leaves no gap before the printed
        // wording that continues the sentence.
        linha(lado + PadL(d.empresaFantasia.left(42), 42, QStringLiteral("."), PadDireita) +
              QStringLiteral("ou a sua ordem  na  praça/venci-|"));
        linha(QStringLiteral("|              | | mentos indicados.                                                         |"));
        linha(QStringLiteral("|              | |                                                                           |"));
        linha(QStringLiteral("|              | | Data do aceite : ___/___/_____     Assinatura do sacado _________________ |"));
        linha(QStringLiteral("+--------------+ +---------------------------------------------------------------------------+"));
        linha(QStringLiteral("|") + brancos(92) + QStringLiteral("|"));
        linha(QStringLiteral("+") + QString(92, QLatin1Char('-')) + QStringLiteral("+"));
    });
}

// Prints values only, since the frame and labels are already on the paper. Each number pair below
// is a line and a column of that form, so moving one shifts the value out of its box.
void DuplicataComercialII(TextReport &r, const DocumentoReceber &d)
{
    preparar(r, 35, 96, QStringLiteral("Duplicata Comercial"));
    const PessoaDocumento &s = d.sacado;
    porParcela(r, d, [&](const ParcelaDocumento &p) {
        auto imp = [&r](int l, int c, const QString &t) { r.ImpF(l, c, t, N); };
        const QString extenso = ExtensoDocumento(p.valor).toUpper();
        const QString cidade = dir(s.nomeCidade, 28) + QStringLiteral("-") + s.uf;
        // The interest is printed here as money per day, while EmitirDuplicata prints the rate
        // itself. An instalment of 1500.00 at 0.20 % gives 1500.00 * 0.20 / 100 = 3.00 a day.
        const Decimal juroDia = (p.valor * d.juroMora).divide(Decimal(100), 2);
        imp(7, 68, data(d.emissao));
        imp(10, 7, esqValor(d.total, 11));
        imp(10, 20, esq(QString::number(p.fatura), 10));
        imp(10, 38, esqValor(p.valor, 11));
        imp(10, 55, esq(QString::number(p.parcela) + QStringLiteral("/") + QString::number(d.parcelas), 5));
        imp(10, 66, data(p.vencimento));
        imp(12, 66, data(p.vencimento));
        // the fine of the title's plan; a plan without one prints none
        if (d.multa > Decimal())
            imp(13, 34, FormatFloat(QStringLiteral("##0.00"), d.multa) + QStringLiteral(" % DE MULTA APOS O VENCIMENTO"));
        imp(14, 34, QStringLiteral("JUROS DE ") + PadL(FormatFloat(QStringLiteral("#,##0.00"), juroDia), 8, QStringLiteral(" ")) +
                        QStringLiteral(" AO DIA, APOS O VENCIMENTO."));
        imp(17, 32, dir(s.razao, 40));
        imp(18, 32, dir(s.endereco, 45));
        imp(19, 32, cidade);
        imp(20, 32, cidade);
        // With the stricter test, a customer whose type is blank gets the CPF here, though
        // EmitirDuplicata would print the CNPJ for the same row.
        imp(22, 32, dir(pessoaJuridicaSoJ(s) ? s.cnpj : s.cpf, 18));
        imp(22, 60, dir(s.inscricao, 11));
        // Two lines of 56 characters; the second slice starts where the first ends.
        imp(24, 32, extenso.mid(0, 56));
        imp(25, 32, extenso.mid(56, 56));
    });
}

// Prints the booklet with two copies of each instalment side by side. It does not use porParcela
// because several instalments share a page.
void Carnet(TextReport &r, const DocumentoReceber &d)
{
    preparar(r, 66, 92, QStringLiteral("Carnet de Pagamento"));
    int L = 1;
    for (const ParcelaDocumento &p : d.parcelasTitulo) {
        if (L > 59) {
            r.Novapagina();
            L = 1;
        }
        for (int via = 0; via < 2; ++via) {
            // The left copy starts at column 1 and the right one at 48. Both use the same offsets
            // from c, and the widest text, the bracketed name, takes 42 columns, so the left copy
            // stays clear of the right.
            const int c = via == 0 ? 1 : 48;
            r.ImpF(L, c, QStringLiteral("[") + dir(d.empresa.fantasia, 40) + QStringLiteral("]"), N);
            r.Imp(L + 1, c, QStringLiteral("CLIENTE  :") + zeros(d.sacado.codigo, 5) + QStringLiteral("-") + d.sacado.razao.left(23));
            r.Imp(L + 2, c, QStringLiteral("DOCUMENTO:") + d.titulo);
            r.Imp(L + 3, c, QStringLiteral("ESPECIE  :") + zeros(d.especie, 2) + QStringLiteral("-") + d.especieDescricao.left(5));
            r.Imp(L + 4, c, QStringLiteral("PARCELA  :") + zeros(p.parcela, 2) + QStringLiteral("/") + zeros(d.parcelas, 2));
            r.Imp(L + 4, c + 17, QStringLiteral("VALOR R$ :"));
            r.ImpVal(L + 4, c + 26, p.valor, QStringLiteral("##,##0.00"), N);
            r.Imp(L + 5, c, QStringLiteral("VENCIMENTO  :") + data(p.vencimento));
            // The label leaves 8 blanks before the percent sign, and the rate is then printed into
            // them from column c + 13.
            r.Imp(L + 6, c, QStringLiteral("JURO AO DIA :        %"));
            r.ImpVal(L + 6, c + 13, d.juroMora, QStringLiteral("##0.00"));
            r.ImpF(L + 8, c, via == 0 ? QStringLiteral("1ª VIA DO CLIENTE") : QStringLiteral("2ª VIA DO FINANCEIRO"), N);
        }
        r.Imp(L + 10, 1, QString(90, QLatin1Char('-')));
        // Eleven lines of block, the dashed one included, plus one empty line. This step and the
        // limit of 59 above belong together.
        L += 12;
    }
}

// Draws the framed note, 22 lines on a page of 23. The company is the payee and the customer the
// issuer; the company's name comes from d.empresa, so the working-company texts are not needed.
void NotaPromissoria(TextReport &r, const DocumentoReceber &d)
{
    preparar(r, 23, 96, QStringLiteral("Nota Promissoria"));
    const PessoaDocumento &s = d.sacado;
    porParcela(r, d, [&](const ParcelaDocumento &p) {
        const QString extenso = ExtensoDocumento(p.valor);
        int l = 0;
        auto linha = [&](const QString &texto) { r.Imp(++l, 1, texto); };
        // Printed outside the helper because of its style, so it advances l itself; otherwise the
        // frame's top rule would land on the same line.
        r.ImpF(++l, 14, QStringLiteral("N O T A   P R O M I S S O R I A"), N | Estilo::Expandido);
        linha(kMolduraNota);
        linha(QStringLiteral("|      Nr ") + esq(d.titulo, 10) + brancos(43) + QStringLiteral("Vencimento: ") +
              esq(data(p.vencimento), 10) + QStringLiteral("  |"));
        // The amount is filled on the left with asterisks to 10 columns, so 250.00 leaves four of
        // them in front and no room to add a digit.
        linha(QStringLiteral("|  Fatura ") + esq(QString::number(p.fatura), 10) + QStringLiteral(" - ") +
              esq(QString::number(p.parcela) + QStringLiteral("/") + QString::number(d.parcelas), 5) + brancos(35) +
              QStringLiteral("Valor   R$: ") + PadL(valor(p.valor), 10, QStringLiteral("*")) + QStringLiteral("  |"));
        linha(kLinhaNota);
        linha(QStringLiteral("| No dia ") + dir(ExtensoMes(p.vencimento), 60) + brancos(18) + QStringLiteral("|"));
        linha(dir(QStringLiteral("| pagarei para esta unica via de NOTA PROMISSORIA."), 87) + QStringLiteral("|"));
        linha(kLinhaNota);
        linha(QStringLiteral("| a ") + dir(d.empresa.razao, 83) + QStringLiteral("|"));
        linha(kLinhaNota);
        // The wording around the amount takes different room on each line, so the slices differ:
        // 70 characters here and the following 65 on the next line.
        linha(QStringLiteral("| OU A SUA ORDEM,") + extenso.mid(0, 70) + QStringLiteral("|"));
        linha(QStringLiteral("| ") + extenso.mid(70, 65) + QStringLiteral("  EM MOEDA CORRENTE |"));
        linha(QStringLiteral("|") + brancos(72) + QStringLiteral("DESTE PAIS    |"));
        linha(QStringLiteral("| Local de Pagamento: ") + dir(s.nomeCidade, 65) + QStringLiteral("|"));
        linha(kLinhaNota);
        linha(QStringLiteral("| Nome do Emitente  : ") + dir(s.razao, 65) + QStringLiteral("|"));
        linha(kLinhaNota);
        // The date comes from d.hoje, which LerDocumentoReceber does not set; while it is unset
        // this field stays blank.
        linha(QStringLiteral("| CPF/CNPJ: ") + dir(pessoaJuridicaSalvoF(s) ? s.cnpj : s.cpf, 35) +
              QStringLiteral("       Data da Emissao ") + dir(data(d.hoje), 10) + QStringLiteral("       |"));
        linha(kLinhaNota);
        linha(QStringLiteral("| Endereco: ") + dir(s.endereco, 40) + QString(34, QLatin1Char('_')) + QStringLiteral(" |"));
        linha(QStringLiteral("|") + brancos(57) + QStringLiteral("Assinatura do Cliente") + brancos(8) + QStringLiteral("|"));
        linha(kMolduraNota);
    });
}

namespace
{

// the values of the pre-printed notes: (line, column) on the A4 form and on
// the continuous one
void notaPreImpressa(TextReport &r, const DocumentoReceber &d, bool continuo)
{
    // The two papers differ in length and in positions but share one list of values, so a new
    // field is added once with both places.
    preparar(r, continuo ? 24 : 23, 96, QStringLiteral("Nota Promissoria"));
    const PessoaDocumento &s = d.sacado;
    porParcela(r, d, [&](const ParcelaDocumento &p) {
        const QString extenso = ExtensoDocumento(p.valor);
        struct Campo {
            int la, ca, lc, cc;
            QString texto;
        };
        // Only the continuous form adds the house number and the zone to the street, as in "Rua A
        // Nr: 10  Centro".
        const QString endereco = continuo ? s.endereco + QStringLiteral(" Nr: ") + s.numero + QStringLiteral("  ") + s.nomeZona
                                          : s.endereco;
        // The entries do not run down the page in order: on the continuous form the lines go 16,
        // 14, 15, 19, 17. The printing relies on the report taking any position at any time.
        const Campo campos[] = {
            {1, 28, 2, 28, d.empresa.razao},
            {2, 28, 3, 28, QStringLiteral("CNPJ ") + d.empresa.cnpj},
            {2, 76, 2, 76, QStringLiteral("PARCELA ") + zeros(p.parcela, 2) + QStringLiteral("/") + zeros(d.parcelas, 2)},
            {3, 80, 3, 80, d.titulo},
            {5, 15, 6, 17, zeros(p.fatura, 7)},
            {5, 41, 6, 41, zeros(p.vencimento.day(), 2)},
            {5, 48, 6, 48, MesExtenso(p.vencimento.month())},
            {5, 62, 6, 62, zeros(p.vencimento.year(), 4)},
            {5, 80, 6, 84, QStringLiteral("R$ ") + valor(p.valor)},
            {12, 28, 10, 28, extenso.mid(0, 60)},
            {13, 28, 11, 28, extenso.mid(60, 60)},
            {15, 20, 13, 20, zeros(s.codigo, 5) + QStringLiteral("-") + s.razao},
            {16, 60, 16, 60, d.empresa.nomeCidade + QStringLiteral(", ") + data(d.emissao)},
            {16, 20, 14, 20, s.fantasia},
            {17, 20, 15, 20, pessoaJuridicaSoJ(s) ? s.cnpj : s.cpf},
            {17, 40, 19, 40, s.bairro},
            {18, 20, 17, 20, endereco},
            {19, 20, 19, 20, s.nomeCidade + QStringLiteral("-") + s.uf},
            {19, 55, 21, 20, QStringLiteral("(") + s.ddd + QStringLiteral(")") + s.fone},
        };
        for (const Campo &c : campos)
            r.ImpF(continuo ? c.lc : c.la, continuo ? c.cc : c.ca, c.texto, N);
    });
}

// Labels only; the values travel in a separate array and the two are matched by index.
struct Envelope {
    const char *rotulos[6];
};

void envelope(TextReport &r, const Envelope &e, const QString valores[6])
{
    preparar(r, 22, 96, QStringLiteral("Emissão de Envelope"));
    for (int i = 0; i < 6; ++i)
        r.ImpF(12 + i, 5, QString::fromLatin1(e.rotulos[i]) + valores[i], N);
}

} // namespace

// The flag picks the first pair of positions in each entry and a page of 23 lines; the continuous
// form takes the second pair and 24 lines.
void NotaPromissaoA4(TextReport &r, const DocumentoReceber &d) { notaPreImpressa(r, d, false); }
void NPContinuo(TextReport &r, const DocumentoReceber &d) { notaPreImpressa(r, d, true); }

// One envelope per title, however many instalments it has. The values must stand in the order of
// the labels, and the dots make the labels equally long so that the values line up.
void CartaDestino(TextReport &r, const DocumentoReceber &d)
{
    const PessoaDocumento &s = d.sacado;
    const QString valores[6] = {s.fantasia, s.endereco, s.bairro, cidadeUF(s), s.cep, s.fone};
    envelope(r, {{"DESTINO.:", "ENDERECO:", "BAIRRO..:", "CIDADE..:", "CEP.....:", "FONE....:"}}, valores);
}

// Takes its values from the company row in d.empresa, not from the working-company texts. The
// labels are one column longer than on the customer's envelope because REMETENTE is the longest
// word.
void CartaRemetente(TextReport &r, const DocumentoReceber &d)
{
    const PessoaDocumento &e = d.empresa;
    const QString valores[6] = {e.fantasia, e.endereco, e.bairro, cidadeUF(e), e.cep, e.fone};
    envelope(r, {{"REMETENTE:", "ENDERECO.:", "BAIRRO...:", "CIDADE...:", "CEP......:", "FONE.....:"}}, valores);
}
