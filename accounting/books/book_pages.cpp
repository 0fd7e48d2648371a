/*
 * Lays out three accounting books on a text report: journal, ledger and balance sheet. Each writer
 * sets up the page, installs a new-page callback that prints the heading and puts the row counter
 * back under it, opens the report, walks its rows and removes the callback at the end. Row and
 * page counters are shared between the callback and the walk, so a page break in the middle of a
 * loop moves the printing position by itself. The balance sheet needs its totals first:
 * TotalizarContas sums the analytic accounts into their groups, and ImprimirBalanco walks the same
 * chart and prints those sums.
 */
#include "book_pages.h"

#include "accounting/chart_codes.h"

#include "core/korvat/korvat.h"
#include "core/report/format_float.h"
#include "core/report/text_report.h"

#include <algorithm>

namespace LivrosContabeis {

namespace {

constexpr int C = Estilo::Cpi17;
const QString MascaraValor = QStringLiteral("###,###,##0.00");
const QString MascaraBalanco = QStringLiteral("#,###,###,##0.00");

// A null date gives an empty text, so the journal pads the result to 10 characters to keep the
// columns after it in place.
QString dataTexto(const QDate &d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

// the dotted code of a side, or its access code where the chart has no row
QString contaOuCodigo(const QString &conta, int codigo)
{
    return conta.isEmpty() ? QString::number(codigo) : conta;
}

} // namespace

QString formataConta(const QString &conta)
{
    QString r = conta;
    r.remove(QLatin1Char('.'));
    return r.trimmed();
}

QString Folha(int pagina)
{
    // A page number above 9999 is printed whole, since the padding only widens.
    return QStringLiteral("( FL - ") + QString::number(pagina).rightJustified(4, QLatin1Char('0')) + QStringLiteral(" )");
}

void CentralizaCabecalho(TextReport &r, int linha, const QString &texto, int largura)
{
    // The length is counted in characters, not in the double-width columns they take on paper, so
    // the callers steer the position through largura: the 13 characters of "( FL - 0002 )" start
    // at column 38 with largura 90 and at 33 with 80.
    const int coluna = std::max(1, (largura - int(texto.size())) / 2);
    r.ImpF(linha, coluna, texto, Estilo::Negrito | Estilo::Expandido);
}

void ConfigurarLivro(TextReport &r, const QString &titulo)
{
    // The row limits in the writers (62 and 64) and the fixed signature rows up to 65 rest on this
    // page length; change them together.
    r.TamanhoQteLinhas = 66;
    r.TamanhoQteColunas = 96;
    r.TamanhoQteLPP = TipoLPP::Seis;
    r.FonteTamanhoPadrao = TipoFonteTamanho::S12cpp;
    r.Impressora = TipoImpressora::Epson;
    r.PortaComunicacao = QStringLiteral("LPT1");
    r.UsaGerenciadorImpr = true;
    r.Acentuacao = TipoAcentuacao::Transliterate;
    r.Margens = MargensRelatorio{};
    r.TitulodoRelatorio = titulo;
    r.OpcoesPreview.Preview = true;
    r.OpcoesPreview.PreviewZoom = 159;
}

// Started at column 6, as the books do, 91 characters end exactly on column 96, the last of the
// page.
QString Regua() { return QString(91, QLatin1Char('-')); }

int LinhaComprimidaLivro::indice(int inicial, int coluna)
{
    // Adding 6 before dividing by 12 rounds to the nearest character: from column 6 to column 14
    // is (8 * 17 + 6) / 12 = 11. A column left of the start falls on character 0.
    return std::max(0, ((coluna - inicial) * 17 + 6) / 12);
}

void LinhaComprimidaLivro::por(int coluna, const QString &texto)
{
    // The line grows with blanks only when the new text ends past it. Where two texts overlap the
    // later call wins, so the order of the calls matters.
    const int i = indice(inicial_, coluna);
    if (texto_.size() < i + texto.size())
        texto_ = texto_.leftJustified(i + int(texto.size()), QLatin1Char(' '));
    // a blank prints nothing: it leaves what stands under it
    for (int k = 0; k < texto.size(); ++k)
        if (texto[k] != QLatin1Char(' '))
            texto_[i + k] = texto[k];
}

void LinhaComprimidaLivro::escrever(TextReport &r, int linha) const
{
    if (!texto_.isEmpty())
        r.ImpF(linha, inicial_, texto_, C);
}

// ------------------------------------------------------------ journal book

int EscreverDiario(TextReport &r, const std::vector<LancamentoDiario> &lancamentos, int paginaInicial,
                   const QString &fantasia)
{
    ConfigurarLivro(r, QStringLiteral("Livro Diário"));
    int pagina = paginaInicial;
    int linha = 8;
    // Captures the counters by reference. The page number is printed before it is raised, so the
    // first heading shows paginaInicial, and linha returns to 8, the first row under the second
    // rule.
    r.OnNewPage = [&](int) {
        CentralizaCabecalho(r, 2, Folha(pagina), 90);
        CentralizaCabecalho(r, 3, QStringLiteral("D I A R I O  G E R A L"), 80);
        CentralizaCabecalho(r, 4, fantasia, 80);
        r.ImpF(5, 6, Regua(), Estilo::Normal);
        r.ImpF(6, 6,
               QStringLiteral("DATA         DEVEDORA       CREDORA           HISTORICO                                     "
                              "                                VALOR"),
               C);
        r.ImpF(7, 6, Regua(), Estilo::Normal);
        ++pagina;
        linha = 8;
    };
    r.Abrir();
    int semPlano = 0;
    for (const LancamentoDiario &l : lancamentos) {
        // An entry takes at most two rows, so one begun on row 63 ends on 64 and the closing rule
        // still fits on row 65.
        if (linha >= 64)
            r.Novapagina();
        // Counts entries, not sides: an entry with both sides outside the chart counts once.
        if (l.semPlano())
            ++semPlano;
        LinhaComprimidaLivro linhaLanc(6);
        linhaLanc.por(6, dataTexto(l.data).rightJustified(10, QLatin1Char(' ')));
        linhaLanc.por(14, formataConta(contaOuCodigo(l.contaDevedora, l.codigoDevedora)).rightJustified(12, QLatin1Char(' ')));
        linhaLanc.por(25, formataConta(contaOuCodigo(l.contaCredora, l.codigoCredora)).rightJustified(12, QLatin1Char(' ')));
        // The 72 characters fill positions 45 to 116 of the line, while the amount starts at
        // position 115. The amount is therefore placed afterwards, and its leading blanks, if it
        // has some, leave the end of the history visible.
        linhaLanc.por(38, l.historico.left(72).leftJustified(72, QLatin1Char(' ')));
        linhaLanc.por(87, FormatarNaMascara(MascaraValor, ArredondarDinheiro(l.valor)));
        linhaLanc.escrever(r, linha);
        // Measured without outer blanks, so trailing blanks do not cost a second row. The second
        // row takes characters 73 to 142; what lies beyond is not printed.
        if (l.historico.trimmed().size() > 72) {
            ++linha;
            r.ImpF(linha, 38, l.historico.mid(72, 70).leftJustified(70, QLatin1Char(' ')), C);
        }
        ++linha;
    }
    r.ImpF(linha, 6, Regua(), Estilo::Normal);
    // the heading reads this function's locals
    r.OnNewPage = nullptr;
    return semPlano;
}

// ------------------------------------------------------------ ledger book

void EscreverRazao(TextReport &r, const std::vector<SaldoRazao> &saldos, const std::vector<LancamentoRazao> &lancamentos,
                   int paginaInicial, const QString &fantasia, const PeriodoRazao &periodo,
                   const std::function<void(const QString &)> &status)
{
    ConfigurarLivro(r, QStringLiteral("Livro Razão"));
    int pagina = paginaInicial;
    int linha = 9;
    // Uses this function's counters and the caller's fantasia and periodo by reference, so it must
    // not outlive the call; it is cleared at the end.
    r.OnNewPage = [&](int) {
        CentralizaCabecalho(r, 2, Folha(pagina), 90);
        CentralizaCabecalho(r, 3, QStringLiteral("L I V R O  R A Z A O"), 80);
        CentralizaCabecalho(r, 4, fantasia, 80);
        CentralizaCabecalho(r, 5, QStringLiteral("PERIODO ") + periodo.inicio + QStringLiteral(" a ") + periodo.final, 80);
        r.ImpF(6, 6, Regua(), Estilo::Normal);
        r.ImpF(7, 6,
               QStringLiteral("DATA         C.PARTIDA     H I S T O R I C O                                         DEBITO"
                              "          CREDITO            SALDO D/C"),
               C);
        r.ImpF(8, 6, Regua(), Estilo::Normal);
        linha = 9;
        ++pagina;
    };

    // the entries of each account follow one another in the entries query
    QHash<int, std::pair<size_t, size_t>> faixas;
    // Keeps for each account the index of its first entry and one past its last. If the rows of an
    // account were not contiguous, as in codes 5, 5, 7, 5, the range of 5 would be 0 to 4 and the
    // walk below would skip the 7.
    for (size_t i = 0; i < lancamentos.size(); ++i) {
        auto it = faixas.find(lancamentos[i].codigo);
        if (it == faixas.end())
            faixas.insert(lancamentos[i].codigo, {i, i + 1});
        else
            it->second = i + 1;
    }

    r.Abrir();
    for (const SaldoRazao &s : saldos) {
        // An account without an opening balance or movement gets no lines and no status call.
        if (s.saldoAnterior().isZero() && s.debito.isZero() && s.credito.isZero())
            continue;
        // The account line goes one row below linha and its first entry two below, so from row 61
        // they land on 62 and 63 and stay together on the page.
        if (linha >= 62)
            r.Novapagina();
        // The opening balance is rounded once and then moved by rounded amounts, so the running
        // balance always agrees with the figures printed on the page.
        Decimal saldo = ArredondarDinheiro(s.saldoAnterior());
        const QString nome = s.conta + QLatin1Char('-') + s.descricao;
        LinhaComprimidaLivro linhaConta(6);
        linhaConta.por(6, nome.leftJustified(70, QLatin1Char(' ')));
        linhaConta.por(70, QStringLiteral("SALDO ANTERIOR R$:"));
        linhaConta.por(85, FormatarNaMascara(MascaraValor, saldo));
        linhaConta.escrever(r, linha + 1);
        linha += 2;

        // An account without entries gets the empty range 0 to 0 and prints only its opening
        // balance.
        const auto faixa = faixas.value(s.codigo, {0, 0});
        for (size_t i = faixa.first; i < faixa.second; ++i) {
            const LancamentoRazao &e = lancamentos[i];
            if (e.codigo != s.codigo)
                continue;
            // The heading leaves linha at 9; that row repeats the account name, so the entries go
            // on from row 10.
            if (linha >= 64) {
                r.Novapagina();
                r.ImpF(9, 6, nome.leftJustified(30, QLatin1Char(' ')), C);
                linha = 10;
            }
            const Decimal valor = ArredondarDinheiro(e.valor);
            const QString textoValor = FormatarNaMascara(MascaraValor, valor);
            LinhaComprimidaLivro linhaLanc(6);
            QString contra;
            // Debit and credit on the same account cancel out: the amount shows in both columns
            // and the balance stays as it was.
            if (e.contaDebito == e.contaCredito) {
                contra = contaOuCodigo(e.contaDevedora, e.contaDebito);
                linhaLanc.por(60, textoValor);
                linhaLanc.por(72, textoValor);
            } else if (e.contaDebito == s.codigo) {
                contra = contaOuCodigo(e.contaCredora, e.contaCredito);
                linhaLanc.por(60, textoValor);
                saldo += valor;
            } else {
                contra = contaOuCodigo(e.contaDevedora, e.contaDebito);
                linhaLanc.por(72, textoValor);
                // The balance is debit minus credit: from 100.00, a debit of 30.00 gives 130.00 D,
                // and a credit of 150.00 then gives -20.00, printed as 20.00 C.
                saldo -= valor;
            }
            linhaLanc.por(6, dataTexto(e.data));
            linhaLanc.por(15, formataConta(contra));
            linhaLanc.por(25, e.historico.left(45));
            linhaLanc.por(85, FormatarNaMascara(MascaraValor, saldo.abs()));
            // The sign of the balance becomes a letter because the amount before it is printed
            // without sign; a zero balance takes C.
            linhaLanc.por(96, saldo.sign() > 0 ? QStringLiteral("D") : QStringLiteral("C"));
            linhaLanc.escrever(r, linha);
            if (e.historico.size() > 45) {
                ++linha;
                r.ImpF(linha, 25, e.historico.trimmed().mid(45, 90), C);
            }
            ++linha;
        }
        if (status)
            status(QStringLiteral("Gerando... ") + nome);
    }
    r.OnNewPage = nullptr;
}

// ------------------------------------------------------------ balance sheet

namespace {

bool analitica(const ContaBalanco &c) { return PlanoContas::Analitica(c.lancto); }
// Depth is the number of dots: "1" is level 0, "1.1" level 1, "1.1.01" level 2.
int nivel(const QString &conta) { return int(conta.count(QLatin1Char('.'))); }

// adds the account's amounts to every synthetic ancestor of the code
void totalizar(TotaisBalanco &t, const QString &codigo, const ContaBalanco &c)
{
    const int ponto = int(codigo.lastIndexOf(QLatin1Char('.')));
    if (ponto < 0)
        return;
    const QString pai = codigo.left(ponto);
    auto it = t.sinteticas.find(pai);
    if (it != t.sinteticas.end()) {
        // Each of the four amounts is rounded on its own, so a group's current balance can differ
        // by cents from its other sums: 0.004 before, 0.004 debited and 0.008 now add 0.00, 0.00
        // and 0.01.
        it->saldoAnterior += ArredondarDinheiro(c.saldoAnterior);
        it->debito += ArredondarDinheiro(c.debito);
        it->credito += ArredondarDinheiro(c.credito);
        it->saldoAtual += ArredondarDinheiro(c.saldoAtual);
    }
    totalizar(t, pai, c);
}

} // namespace

TotaisBalanco TotalizarContas(const std::vector<ContaBalanco> &contas)
{
    TotaisBalanco t;
    // All groups are entered before any amount climbs, so an analytic account finds its ancestors
    // even if they come later in the list. A repeated code keeps its last row.
    for (const ContaBalanco &c : contas)
        if (!analitica(c)) {
            SinteticaBalanco s;
            s.codigo = c.codigo;
            s.descricao = c.descricao;
            t.sinteticas.insert(c.conta.trimmed(), s);
            t.ultimaSintetica = c.conta.trimmed();
        }
    // Only analytic accounts climb; adding the groups' own amounts too would count the same money
    // twice.
    for (const ContaBalanco &c : contas)
        if (analitica(c))
            totalizar(t, c.conta.trimmed(), c);
    return t;
}

namespace {

// Prints one balance sheet. It holds references to the report, totals, company and options, which
// must all outlive it, and keeps the page, row and column shared by the heading, the walk and the
// group totals.
class Balanco
{
public:
    Balanco(TextReport &r, const TotaisBalanco &t, const EmpresaLivros &e, const OpcoesBalanco &o)
        : r_(r), t_(t), e_(e), o_(o)
    {
    }

    void cabecalho()
    {
        CentralizaCabecalho(r_, 2, Folha(pagina_), 80);
        CentralizaCabecalho(r_, 3, e_.razao, 60);
        CentralizaCabecalho(r_, 4, QStringLiteral("CNPJ ") + e_.cnpj, 70);
        CentralizaCabecalho(r_, 5,
                            o_.balanco ? QStringLiteral("BALANÇO PATRIMONIAL ENCERRADO")
                                       : QStringLiteral("BALANCETE DE VERIFICAÇÃO"),
                            60);
        CentralizaCabecalho(r_, 6, QStringLiteral("EM: ") + o_.finalTexto, 70);
        ++pagina_;
        linha_ = 8;
    }

    void imprimir(const std::vector<ContaBalanco> &contas, const std::function<void(const QString &)> &aviso)
    {
        pagina_ = o_.paginaInicial;
        r_.OnNewPage = [this](int) { cabecalho(); };
        r_.Abrir();
        // the synthetic groups the walk is inside of, the outermost first:
        // each closes, with its total, when an account outside it comes,
        // and the end of the chart closes the ones still open
        std::vector<QString> abertos;
        // The accounts must come with each group ahead of its descendants and those descendants
        // together; otherwise a group closes, and prints its total, too early.
        for (const ContaBalanco &c : contas) {
            if (linha_ >= 64)
                r_.Novapagina();
            const QString conta = c.conta.trimmed();
            // Done before analytic accounts are skipped, because one of those can also lie outside
            // the open groups.
            fecharGrupos(abertos, conta);
            if (analitica(c))
                continue; // an analytic account has no line: its amounts are its groups'
            // Opened before the checks below, so a group without a line of its own still takes its
            // place in the nesting; totalDoGrupo repeats the checks and prints nothing for it.
            abertos.push_back(conta);
            auto it = t_.sinteticas.constFind(conta);
            if (it == t_.sinteticas.cend()) {
                if (aviso)
                    aviso(QStringLiteral("ERRO:") + conta);
                continue;
            }
            // Only this group's line is left out: its subgroups may hold balances that cancel out,
            // and those still print.
            if (it->saldoAtual.isZero())
                continue;
            const QString descricao = it->descricao.trimmed();
            const int n = nivel(conta);
            if (n == 0) {
                // Group 1 stays on the page already open; 2 and above start a new one. This also
                // keeps the next group clear of the signature block, which does not advance
                // linha_.
                if (conta.toInt() > 1)
                    r_.Novapagina();
                coluna_ = std::max(1, (90 - int(descricao.size())) / 2);
                r_.ImpF(linha_, coluna_, descricao, Estilo::Negrito | Estilo::Expandido);
                ++linha_;
            } else if (n == 1) {
                // From here down linha_ stays on the row just printed, whereas a top-level title
                // moves past its own: a title on row 8 leaves 9, and the next line goes to 10,
                // with a blank row between.
                ++linha_;
                coluna_ = std::max(1, int(conta.size()));
                r_.ImpF(linha_, coluna_, descricao.leftJustified(40, QLatin1Char(' ')), Estilo::Negrito);
            } else {
                ++linha_;
                // The indent is the length of the code, so deeper groups stand further right:
                // 1.1.01 starts at column 6.
                coluna_ = std::max(1, int(conta.size()));
                r_.ImpF(linha_, coluna_, descricao.leftJustified(40, QLatin1Char(' ')), C);
                r_.ImpVal(linha_, 85, it->saldoAtual, MascaraBalanco, C);
            }
        }
        fecharGrupos(abertos, QString());
        r_.OnNewPage = nullptr;
    }

private:
    // closes, innermost first, the open groups that the account `proxima`
    // (empty: the end of the chart) is not inside of
    void fecharGrupos(std::vector<QString> &abertos, const QString &proxima)
    {
        // The added dot keeps 1.10 from passing as a child of 1.1. With 1, 1.1 and 1.1.01 open,
        // the account 1.2 closes 1.1.01 and then 1.1, and leaves 1 open. An empty proxima matches
        // no group and closes them all.
        while (!abertos.empty() && !proxima.startsWith(abertos.back() + QLatin1Char('.'))) {
            totalDoGrupo(abertos.back());
            abertos.pop_back();
        }
    }

    // the total line of a first-level or top-level group with a balance
    // (a deeper group showed its balance on its own line)
    void totalDoGrupo(const QString &grupo)
    {
        const int n = nivel(grupo);
        if (n > 1)
            return;
        auto it = t_.sinteticas.constFind(grupo);
        if (it == t_.sinteticas.cend() || it->saldoAtual.isZero())
            return;
        // Tested again here because several groups can close in a row without going back to the
        // row check of the walk.
        ++linha_;
        if (linha_ >= 64)
            r_.Novapagina();
        const QString titulo = QStringLiteral("TOTAL DO ") + it->descricao.trimmed().leftJustified(40, QLatin1Char(' '));
        if (n == 1) {
            // The 16 dashes are as wide as MascaraBalanco and stand over the total on the next
            // row.
            r_.ImpF(linha_, 85, QString(16, QLatin1Char('-')), C);
            // The indent follows the last synthetic code of the chart, not this group's own, so
            // all first-level totals line up.
            coluna_ = std::max(1, int(t_.ultimaSintetica.size()));
            r_.ImpF(linha_ + 1, coluna_, titulo, Estilo::Negrito);
            r_.ImpVal(linha_ + 1, 85, it->saldoAtual, MascaraBalanco, C);
            linha_ += 2;
            return;
        }
        // Takes the column left by the line or first-level total printed before it.
        r_.ImpF(linha_ + 1, coluna_, titulo, Estilo::Negrito);
        r_.ImpVal(linha_ + 1, 85, it->saldoAtual, MascaraBalanco, C);
        if (grupo == QLatin1String("2")) {
            // The closing block has fixed rows, from 52 to 65, so a page already filled that far
            // gives way to a new one.
            if (linha_ >= 52)
                r_.Novapagina();
            if (o_.rodaPe)
                blocoPassivo(it->saldoAtual);
        } else if (grupo == QLatin1String("3")) {
            // This block is shorter and begins on row 58, hence the later limit.
            if (linha_ >= 58)
                r_.Novapagina();
            if (o_.rodaPe)
                blocoResultado();
        }
    }

    QString local(const QDate &data) const
    {
        return e_.cidade.leftJustified(20, QLatin1Char(' ')) + QLatin1Char('-') + e_.uf + QLatin1Char(',') +
               ExtensoMes(data) + QLatin1Char('.');
    }

    void assinaturas()
    {
        const QString regua(35, QLatin1Char('-'));
        r_.Imp(62, 5, regua);
        r_.Imp(62, 55, regua);
        r_.Imp(63, 5, e_.responsavelNome);
        r_.Imp(63, 55, e_.contadorNome);
        r_.Imp(64, 5, QStringLiteral("CPF - ") + e_.responsavelCPF);
        r_.Imp(64, 55, QStringLiteral("CRC - ") + e_.contadorCRC);
        r_.Imp(65, 5, e_.responsavelTipo);
        r_.Imp(65, 55, e_.contadorCategoria);
    }

    void blocoPassivo(const Decimal &saldo)
    {
        const Decimal valor = saldo.abs();
        // Padding with asterisks to 150 fills both pieces printed below, 32 characters and then
        // 76; an amount whose words run past 108 characters is cut there.
        const QString extenso = Extenso(valor).leftJustified(150, QLatin1Char('*'));
        r_.Imp(52, 48, local(o_.final));
        r_.Imp(56, 10, QStringLiteral("     Reconhecemos a exatidao do Balanco elaborado em : ") + ExtensoMes(o_.final));
        r_.Imp(57, 10,
               QStringLiteral("somando a importancia de R$ : ") +
                   FormatarNaMascara(QStringLiteral("###,###,##0.00"), valor).rightJustified(14, QLatin1Char(' ')) +
                   QStringLiteral(" (") + extenso.left(32));
        r_.Imp(58, 10, extenso.mid(32, 76).trimmed() + QStringLiteral("),"));
        r_.Imp(59, 10, QStringLiteral("representado pelo ATIVO e PASSIVO."));
        assinaturas();
    }

    void blocoResultado()
    {
        // Dated with hoje, while the block of group 2 carries the end of the period.
        r_.Imp(58, 48, local(o_.hoje));
        assinaturas();
    }

    TextReport &r_;
    const TotaisBalanco &t_;
    const EmpresaLivros &e_;
    const OpcoesBalanco &o_;
    int pagina_ = 1;
    int linha_ = 8;
    int coluna_ = 1; // the column of the line printed last
};

} // namespace

void ImprimirBalanco(TextReport &r, const std::vector<ContaBalanco> &contas, const TotaisBalanco &totais,
                     const EmpresaLivros &empresa, const OpcoesBalanco &opcoes,
                     const std::function<void(const QString &)> &aviso)
{
    ConfigurarLivro(r, QStringLiteral("Balanço Patrimonial"));
    // Lives only for this call, which is why imprimir removes the callback that points to it
    // before returning.
    Balanco b(r, totais, empresa, opcoes);
    b.imprimir(contas, aviso);
}

} // namespace LivrosContabeis
