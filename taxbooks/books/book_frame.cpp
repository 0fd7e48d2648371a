/*
 * Holds what the printed tax books share: the company's data, the page setup, a condensed text
 * line, page control and the closing summaries. A LinhaDoLivro is filled by grid column and handed
 * to PaginasLivro, which prints it at Linha. PaginasLivro numbers the leaves, calls the book's
 * heading on each new page and adds the opening and closing terms when asked. Callers reserve room
 * before they print and advance Linha themselves afterwards. The summaries add up in a ResumoLivro
 * and are laid out by a FormaResumo, which each book supplies.
 */
#include "book_frame.h"

#include "core/data/query.h"
#include "core/korvat/korvat.h"
#include "core/report/format_float.h"
#include "core/report/text_report.h"

#include <cmath>

namespace
{

QString s(const char *utf8) { return QString::fromUtf8(utf8); }

// Trims the value, so blanks around a stored text do not shift what is printed after it.
QString texto(const ::Query &q, const char *campo) { return dbvalue::toString(q.value(QString::fromLatin1(campo))).trimmed(); }

} // namespace

// An unknown company gives an EmpresaLivro with nothing filled in, not an error.
EmpresaLivro LerEmpresaLivro(Connection &c, int empresa)
{
    ::Query q(&c);
    // The left joins keep the company's row when its city, legal representative or accountant is
    // not registered. City name and state come from the CIDADE table first and from the company's
    // own columns otherwise.
    q.setSQL(QStringLiteral(
        "SELECT E.RAZAO, E.CNPJ, E.INSCRICAO, E.ENDERECO, E.NUMERO, E.CEP, COALESCE(C.UF, E.UF) AS UF, "
        "COALESCE(C.DESCRICAO, E.NOME_CIDADE) AS NOME_CIDADE, E.INSCRICAO_JUNTA_COMERCIAL, E.INSCRICAO_JUNTA_DATA, "
        "R.NOME AS NOME_RESPONSAVEL, R.CPF, K.NOME AS NOME_CONTADOR, K.CRC FROM EMPRESA E "
        "LEFT JOIN CIDADE C ON C.CIDADE = E.CIDADE LEFT JOIN RESPONSAVEL R ON R.RESPONSAVEL = E.RESPONSAVEL "
        "LEFT JOIN CONTADOR K ON K.CONTADOR = E.CONTADOR WHERE E.EMPRESA = :EMPRESA"));
    q.setParam(QStringLiteral("EMPRESA"), empresa);
    q.Open();
    EmpresaLivro e;
    if (q.IsEmpty())
        return e;
    e.RAZAO = texto(q, "RAZAO");
    e.CNPJ = texto(q, "CNPJ");
    e.INSCRICAO = texto(q, "INSCRICAO");
    e.ENDERECO = texto(q, "ENDERECO");
    e.NUMERO = texto(q, "NUMERO");
    e.CEP = texto(q, "CEP");
    e.UF = texto(q, "UF");
    e.NOME_CIDADE = texto(q, "NOME_CIDADE");
    e.INSCRICAO_JUNTA_COMERCIAL = texto(q, "INSCRICAO_JUNTA_COMERCIAL");
    const QDate junta = dbvalue::toDate(q.value(QStringLiteral("INSCRICAO_JUNTA_DATA")));
    // A missing or invalid date prints as blank.
    e.INSCRICAO_JUNTA_DATA = junta.isValid() ? junta.toString(QStringLiteral("dd/MM/yyyy")) : QString();
    e.NOME_RESPONSAVEL = texto(q, "NOME_RESPONSAVEL");
    e.CPF = texto(q, "CPF");
    e.NOME_CONTADOR = texto(q, "NOME_CONTADOR");
    e.CRC = texto(q, "CRC");
    return e;
}

void ConfigurarRelatorioLivro(TextReport &r, const QString &titulo)
{
    // 66 lines at 6 per inch make an 11-inch page, and 96 columns at 12 characters per inch make 8
    // inches. The line positions in termo and the rule of ReguaLivro rely on these sizes.
    r.TamanhoQteLinhas = 66;
    r.TamanhoQteColunas = 96;
    r.TamanhoQteLPP = TipoLPP::Seis;
    r.FonteTamanhoPadrao = TipoFonteTamanho::S12cpp;
    r.Impressora = TipoImpressora::Epson;
    r.OpcoesPreview.Preview = true;
    r.OpcoesPreview.PreviewZoom = 159;
    r.TitulodoRelatorio = titulo;
}

int EstiloCondensado() { return Estilo::Cpi17; }

// ------------------------------------------------------------ condensed line

int LinhaDoLivro::posicao(int coluna)
{
    // 17 condensed characters take the width of 12 of the grid
    return int(std::lround(double(coluna - 1) * 17.0 / 12.0)) + 1;
}

// Writes over the line at a position counted from 1, adding blanks first if the line is too short.
// Three characters at position 10 of an empty line make it 12 long. Text written later replaces
// what stood there, so the order of calls matters where fields overlap.
void LinhaDoLivro::colocar(int posicao, const QString &t)
{
    if (posicao < 1)
        posicao = 1;
    const int fim = posicao - 1 + int(t.size());
    if (linha_.size() < fim)
        linha_.append(QString(fim - int(linha_.size()), QLatin1Char(' ')));
    linha_.replace(posicao - 1, t.size(), t);
}

// The column is one of the 12 cpi grid: column 8 becomes condensed position 11, since 7 * 17 / 12
// rounds to 10.
void LinhaDoLivro::texto(int coluna, const QString &t) { colocar(posicao(coluna), t); }

// The width counts condensed characters, not grid columns. A 40-character name at column 9 takes
// positions 12 to 51, just short of column 38, which is position 53.
void LinhaDoLivro::esquerda(int coluna, const QString &t, int largura, QChar preenche)
{
    colocar(posicao(coluna), PadL(t.left(largura), largura, preenche, PadDireita));
}

void LinhaDoLivro::direita(int coluna, const QString &t, int largura, QChar preenche)
{
    const QString campo = Direita(t, largura, preenche);
    // The start is worked out from the field's real length, so the right edge stays fixed: a field
    // longer than largura would grow to the left. Column 5 with width 4 takes positions 7 to 10.
    colocar(posicao(coluna) + largura - int(campo.size()), campo);
}

void LinhaDoLivro::valor(int coluna, const Decimal &v, const QString &mascara, int largura)
{
    direita(coluna, FormatFloat(mascara, v), largura);
}

QString Direita(const QString &t, int largura, QChar preenche) { return PadL(t, largura, preenche, PadEsquerda); }

// ------------------------------------------------------------ pages

PaginasLivro::PaginasLivro(TextReport &r, const EmpresaLivro &empresa, const ParametrosLivro &p,
                           const QString &nomeLivro, int limite, std::function<int(int folha)> cabecalho)
    : Folha(p.paginaInicial), r_(r), empresa_(empresa), p_(p), nomeLivro_(nomeLivro), limite_(limite),
      cabecalho_(std::move(cabecalho))
{
}

// Call it before any printing. The page callback is set before the report opens, so that the first
// page can already use it. The callback holds this object's address, so the object must live as
// long as the report can start pages.
void PaginasLivro::Abrir()
{
    r_.OnNewPage = [this](int) {
        if (noTermo_)
            return;
        // The heading returns the line where the body starts. Folha then moves on, so during a
        // page it holds the number of the next leaf.
        Linha = cabecalho_(Folha);
        ++Folha;
    };
    // Set before the report opens, so the opening term's page gets no heading and uses up no
    // number. The page started after the term is then the first to be headed, with paginaInicial.
    noTermo_ = p_.termos;
    r_.Abrir();
    if (p_.termos) {
        termo(true);
        noTermo_ = false;
        r_.Novapagina();
    }
}

void PaginasLivro::NovaPagina() { r_.Novapagina(); }

// Keeps a block of lines together: it starts a page when the block's last line would reach
// limite_. With a limit of 60 and Linha at 57, three lines still fit, while four go to a new page.
void PaginasLivro::Reservar(int linhas)
{
    if (Linha + linhas - 1 >= limite_)
        NovaPagina();
}

void PaginasLivro::Encerrar()
{
    if (!p_.termos)
        return;
    // The flag goes up before the page is started, so the closing term has no book heading and
    // leaves Folha unchanged.
    noTermo_ = true;
    r_.Novapagina();
    termo(false);
    noTermo_ = false;
}

void PaginasLivro::Imprimir(const LinhaDoLivro &l) { Imprimir(Linha, l); }

// Linha is not moved here, so the caller adds the lines used. An empty line sends nothing to the
// report.
void PaginasLivro::Imprimir(int linha, const LinhaDoLivro &l)
{
    if (!l.str().isEmpty())
        r_.ImpF(linha, 1, l.str(), EstiloCondensado());
}

void PaginasLivro::termo(bool abertura)
{
    const int normal = Estilo::Cpi12;
    const auto imp = [&](int linha, int coluna, const QString &t) { r_.ImpF(linha, coluna, t, normal); };
    const EmpresaLivro &e = empresa_;
    r_.ImpF(5, 30, abertura ? s("TERMO DE ABERTURA") : s("TERMO DE ENCERRAMENTO"),
            normal | Estilo::Negrito | Estilo::Expandido);
    // Numbers are filled with zeros on the left: book 7 prints as 0007.
    imp(9, 40, s("   LIVRO NR: ") + Direita(QString::number(p_.livro), 4, QLatin1Char('0')));
    imp(12, 35, nomeLivro_);
    imp(18, 10, s("Contém este livro, ") + Direita(QString::number(p_.numeroPaginas), 5, QLatin1Char('0')) +
                    s(" folhas eletronicamente numeradas de"));
    imp(19, 10, Direita(QString::number(p_.paginaInicial), 6, QLatin1Char('0')) + s(" a ") +
                    Direita(QString::number(p_.paginaFinal), 6, QLatin1Char('0')) +
                    s(" e servirá para lançamento das  operações  do"));
    imp(20, 10, s("estabelecimento do contribuinte abaixo identificado:"));
    imp(24, 10, s("Nome.................:") + e.RAZAO);
    // two fields on a line: the left one ends before the right one starts
    const auto par = [&](int linha, const QString &esquerda, const QString &direita) {
        imp(linha, 10, esquerda.left(40));
        imp(linha, 50, direita);
    };
    par(25, s("Endereço.............:") + e.ENDERECO, s("               Número:") + e.NUMERO);
    par(26, s("Municipio............:") + e.NOME_CIDADE, s("               UF....:") + e.UF);
    par(27, s("Distrito.............:"), s("               CEP...:") + e.CEP);
    par(28, s("Insc. Junta Comercial:") + e.INSCRICAO_JUNTA_COMERCIAL, s("               Data..:") + e.INSCRICAO_JUNTA_DATA);
    par(29, s("Inscrição Estadual...:") + e.INSCRICAO, s("               CNPJ..:") + e.CNPJ);
    // Uses the date given in the parameters, or the current date when that one is not valid.
    imp(34, 40, e.NOME_CIDADE + s(",") + ExtensoMes(p_.hoje.isValid() ? p_.hoje : QDate::currentDate()));
    imp(40, 10, QString(55, QLatin1Char('-')));
    imp(41, 10, s("Responsável legal :") + e.NOME_RESPONSAVEL);
    imp(42, 10, abertura ? s("CPF - ") + e.CPF : s("(assinatura do contribuinte ou seu representante legal)"));
    imp(46, 10, QString(55, QLatin1Char('-')));
    imp(47, 10, s("Contador          :") + e.NOME_CONTADOR);
    if (abertura)
        imp(48, 10, s("CRC - ") + e.CRC);
}

// ------------------------------------------------------------ summaries

NomesLivro LerNomesLivro(Connection &c)
{
    // Reads both tables whole, so the summaries look names up in memory instead of running a query
    // for each line. A code that is not in them prints with a blank name.
    NomesLivro n;
    ::Query q(&c);
    q.setSQL(QStringLiteral("SELECT CFOP, DESCRICAO FROM CFOP"));
    q.Open();
    for (const auto &row : q.rows())
        n.cfops.insert(int(dbvalue::toInt(row[0])), dbvalue::toString(row[1]).trimmed());
    q.Close();
    q.setSQL(QStringLiteral("SELECT ESTADO, NOME FROM ESTADO"));
    q.Open();
    for (const auto &row : q.rows())
        n.estados.insert(dbvalue::toString(row[0]).trimmed(), dbvalue::toString(row[1]).trimmed());
    return n;
}

// Adds the five amounts; there is no rate among them, since a sum of rates would mean nothing.
SomasLivro &SomasLivro::operator+=(const SomasLivro &o)
{
    contabil += o.contabil;
    base += o.base;
    imposto += o.imposto;
    isentas += o.isentas;
    outras += o.outras;
    return *this;
}

// Takes six neighbouring columns starting at coluna, so the book's SELECT must list them in
// exactly this order: accounting value, base, rate, tax, exempt, other.
void ValoresLivro::ler(const std::vector<QVariant> &row, int coluna)
{
    for (Decimal *v : {&valorContabil, &base, &aliquota, &imposto, &isentas, &outras})
        *v = dbvalue::toDecimal(row[size_t(coluna++)]);
}

// Adds the same amounts under both keys, so the totals by CFOP and by state agree. A key met for
// the first time starts a new entry.
void ResumoLivro::somar(int cfop, const QString &uf, const SomasLivro &v)
{
    cfops[cfop] += v;
    estados[uf] += v;
}

namespace
{

// a total of a summary: its title at column 8 and the sums
void linhaTotal(PaginasLivro &pg, const FormaResumo &f, const char *titulo, const SomasLivro &v, bool estado)
{
    // Makes sure of a line for the total but does not move Linha past it; the caller does that if
    // more follows.
    pg.Reservar();
    LinhaDoLivro l;
    l.texto(8, s(titulo));
    f.somas(l, v, estado);
    pg.Imprimir(l);
}

} // namespace

// 94 dashes and two plus signs fill the 96 columns of the page.
QString ReguaLivro() { return QLatin1Char('+') + QString(94, QLatin1Char('-')) + QLatin1Char('+'); }

void ImprimirResumoCfop(PaginasLivro &pg, const ResumoLivro &resumo, const NomesLivro &nomes, const FormaResumo &f)
{
    SomasLivro geral;
    auto it = resumo.cfops.cbegin();
    while (it != resumo.cfops.cend()) {
        // The first digit of a four-digit CFOP names its group: 5102 / 1000 is 5. The grouping
        // needs the codes in ascending order, or a group would be printed in pieces.
        const int digito = it->first / 1000;
        pg.Reservar();
        LinhaDoLivro grupo;
        grupo.texto(1, f.linhaGrupo(digito));
        pg.Imprimir(grupo);
        pg.Linha += 1;
        SomasLivro somaGrupo;
        int cfops = 0;
        // Moves the same iterator as the outer loop, which therefore resumes at the first CFOP of
        // the next group.
        for (; it != resumo.cfops.cend() && it->first / 1000 == digito; ++it, ++cfops) {
            pg.Reservar();
            LinhaDoLivro l;
            l.direita(5, QString::number(it->first), 4);
            l.esquerda(9, nomes.cfops.value(it->first), 40, QLatin1Char('.'));
            if (!f.tipo.isEmpty())
                l.texto(38, f.tipo);
            f.somas(l, it->second, false);
            pg.Imprimir(l);
            pg.Linha += 1;
            somaGrupo += it->second;
        }
        // A group of one CFOP gets no subtotal unless the book asks for it, because it would
        // repeat the line above.
        if (f.subTotalSempre || cfops > 1) {
            pg.Linha += f.antesSubTotal;
            linhaTotal(pg, f, "SUB-TOTAIS.....", somaGrupo, false);
            // Must count the subtotal's own line as well, since linhaTotal leaves Linha on it.
            pg.Linha += f.aposSubTotal;
        }
        geral += somaGrupo;
    }
    // With an empty summary the loop is skipped and only the grand total is printed.
    pg.Linha += f.antesTotal;
    linhaTotal(pg, f, "TOTAL GERAL.......", geral, false);
}

void ImprimirResumoEstado(PaginasLivro &pg, const ResumoLivro &resumo, const NomesLivro &nomes, const FormaResumo &f)
{
    TextReport &r = pg.relatorio();
    pg.Linha += 2;
    // Keeps the four lines of the box on one page. After a page change Linha comes from the
    // heading, so the two blank lines added above no longer count.
    pg.Reservar(4);
    r.ImpF(pg.Linha, 1, ReguaLivro(), Estilo::Cpi12);
    r.ImpF(pg.Linha + 1, 1,
           s("|           DEMONSTRATIVO POR ESTADO DO DESTINO DA MERCADORIA OU DA PRESTACAO DE SERVICO       |"),
           Estilo::Cpi12);
    r.ImpF(pg.Linha + 2, 1, f.cabecalhoEstado, Estilo::Cpi12);
    r.ImpF(pg.Linha + 3, 1, ReguaLivro(), Estilo::Cpi12);
    pg.Linha += 4;
    SomasLivro geral;
    for (const auto &[uf, somas] : resumo.estados) {
        pg.Reservar();
        LinhaDoLivro l;
        l.direita(4, uf, 4);
        l.esquerda(8, nomes.estados.value(uf), 35);
        // The true asks the book for its state layout; the summary by CFOP passes false.
        f.somas(l, somas, true);
        pg.Imprimir(l);
        pg.Linha += 1;
        geral += somas;
    }
    pg.Linha += f.antesTotal;
    linhaTotal(pg, f, "TOTAIS.......", geral, true);
}
