/*
 * Turns the lines of a "|"-separated table file into checked rows and writes them to TABELA_RFB.
 * One list of layouts drives the reading: LerTabelaRFB looks up the table's entry, splits a line
 * into that many fields and hands them to field checkers that throw LinhaInvalida with the line
 * number. Reading touches no database, so a bad line surfaces before GravarTabelaRFB sends its
 * first statement. The writer then chooses insert or update by group, and LimparDatasProvisorias
 * has to run after it, since it turns the 1990 dates left by updates into nulls.
 */
#include "import_rfb_tables.h"

#include "core/data/connection.h"
#include "core/data/query.h"

#include <QSet>

namespace ImportacaoReferencia {

namespace {

enum class ZeroVazio {
    Nao,           // an empty rate is an error
    Vazio,         // an empty field is 0 (a blank one is an error)
    VazioOuBranco, // an empty or blank field is 0
};

// One row per table. Each field number set here must not exceed `campos`, because LerTabelaRFB
// sizes its field list from `campos` and indexes it with these numbers.
struct Leiaute {
    QString tabela;
    int campos;             // fields read
    bool primeiraDoGrupo;   // only the first line of a run of equal codes
    int campoUN = 0;        // field numbers; 0 where the table has none
    int campoPis = 0, campoCofins = 0, campoPisR = 0, campoCofR = 0;
    ZeroVazio zero = ZeroVazio::Nao;
};

const std::vector<Leiaute> &leiautes()
{
    static const std::vector<Leiaute> l = {
        {QStringLiteral("4.3.09"), 9, false, 0, 8, 9, 0, 0, ZeroVazio::Nao},
        {QStringLiteral("4.3.10"), 9, false, 0, 8, 9, 0, 0, ZeroVazio::Nao},
        {QStringLiteral("4.3.11"), 10, true, 8, 9, 10, 0, 0, ZeroVazio::Vazio},
        {QStringLiteral("4.3.12"), 9, true, 0, 8, 9, 0, 0, ZeroVazio::VazioOuBranco},
        {QStringLiteral("4.3.13"), 7, true},
        {QStringLiteral("4.3.14"), 6, true},
        {QStringLiteral("4.3.15"), 6, true},
        {QStringLiteral("4.3.16"), 7, true},
        {QStringLiteral("4.3.17"), 11, true, 0, 8, 9, 10, 11, ZeroVazio::VazioOuBranco},
    };
    return l;
}

// An unknown table number is a caller's mistake, not a fault of the file, so it throws
// std::invalid_argument, which EmUmaTransacao does not turn into a result.
const Leiaute &leiaute(const QString &tabela)
{
    for (const Leiaute &l : leiautes())
        if (l.tabela == tabela)
            return l;
    throw std::invalid_argument("tabela da Receita desconhecida: " + tabela.toStdString());
}

// Shared by the overwrite that writes it and the clean-up that nulls it; the two must keep using
// the same date.
const QDate DataProvisoria(1990, 1, 1);

// ddmmyyyy: characters 1-2, 3-4 and 5-8, each zero-filled on the left
std::optional<QDate> data(const QString &campo, int linha, const char *qual)
{
    // The padding makes an empty field come out as "00/00/0000", the same as eight zeros, so one
    // comparison covers both. Blanks are not padded over, so a field of spaces fails as an invalid
    // date.
    const QString texto = campo.mid(0, 2).rightJustified(2, QLatin1Char('0')) + QLatin1Char('/') +
                          campo.mid(2, 2).rightJustified(2, QLatin1Char('0')) + QLatin1Char('/') +
                          campo.mid(4, 4).rightJustified(4, QLatin1Char('0'));
    if (texto == QLatin1String("00/00/0000"))
        return std::nullopt;
    // a date is its eight digits: "1012010" is not 10/12/0010
    bool digitos = campo.size() == 8;
    // Compared with '0' to '9' rather than isDigit, which would also accept the digits of other
    // scripts.
    for (const QChar ch : campo)
        digitos = digitos && ch >= QLatin1Char('0') && ch <= QLatin1Char('9');
    const QDate d = QDate::fromString(texto, QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid() || !digitos)
        throw LinhaInvalida(linha, QStringLiteral("a data %1 \"%2\" não é uma data ddmmaaaa").arg(QLatin1String(qual), campo));
    return d;
}

Decimal aliquota(const QString &campo, ZeroVazio zero, int linha)
{
    // With ZeroVazio::Nao neither test holds, so an empty rate goes on to the parser and is
    // refused there.
    if ((zero == ZeroVazio::Vazio && campo.isEmpty()) || (zero == ZeroVazio::VazioOuBranco && campo.trimmed().isEmpty()))
        return Decimal();
    // the decimal comma of the Brazilian files; a point is read as one too
    std::optional<Decimal> v;
    // An overflow is rethrown as LinhaInvalida so that the user is told the line.
    try {
        v = campo.contains(QLatin1Char(',')) ? Decimal::parse(campo) : Decimal::parseInvariant(campo);
    } catch (const DecimalOverflow &) {
        // more digits than any number holds
        throw LinhaInvalida(linha, QStringLiteral("a alíquota \"%1\" está fora da faixa (de 0 a 999999999999,999999)")
                                       .arg(campo));
    }
    if (!v)
        throw LinhaInvalida(linha, QStringLiteral("a alíquota \"%1\" não é um número").arg(campo));
    // what the columns hold (NUMERIC(18,6)): no sign, 12 digits before the
    // comma and 6 after it; a rate beyond them is refused, never rounded
    static const Decimal limite = Decimal::fromString(QStringLiteral("1000000000000"));
    // Rounding to 6 places is used as a test: 0,1234567 becomes 0,123457, differs from what was
    // read and is refused, while 1,65 is unchanged and passes. The limit itself is excluded, so
    // 999999999999,999999 is the highest rate accepted.
    if (v->isNegative() || *v >= limite || v->round(6) != *v)
        throw LinhaInvalida(linha, QStringLiteral("a alíquota \"%1\" está fora da faixa (de 0 a 999999999999,999999)")
                                       .arg(campo));
    return *v;
}

QString texto(const QString &campo, int largura, int linha, const char *qual)
{
    if (campo.size() > largura)
        throw LinhaInvalida(linha, QStringLiteral("o campo %1 tem mais de %2 caracteres").arg(QLatin1String(qual)).arg(largura));
    return campo;
}

} // namespace

// Built from the layouts, so a table added there appears here too, in the same order.
const QStringList &TabelasRFB()
{
    static const QStringList t = [] {
        QStringList r;
        for (const Leiaute &l : leiautes())
            r << l.tabela;
        return r;
    }();
    return t;
}

TabelaRFBLida LerTabelaRFB(const QString &tabela, const QStringList &linhas, LeituraRFB leitura)
{
    const Leiaute &l = leiaute(tabela);
    TabelaRFBLida r;
    r.tabela = tabela;
    r.lidas = int(linhas.size());
    QString grupoAnterior;
    for (int i = 0; i < linhas.size(); ++i) {
        // Counts skipped headers and blank lines as well, so an error names the line as an editor
        // shows it.
        const int numero = i + 1;
        const QString &linha = linhas.at(i);
        // Skipping happens before grupoAnterior is touched: a blank line between two lines of code
        // 101 does not end the run.
        if (LinhaDeVersao(linha) || linha.trimmed().isEmpty())
            continue;
        QStringList f(l.campos + 1); // f[n] is field n
        for (int n = 1; n <= l.campos; ++n)
            f[n] = leitura == LeituraRFB::Carga ? ReadPipe(linha, n) : ReadPipeAparado(linha, n);
        // The codes are compared as text with the previous line only: 101, 101, 102, 101 keeps the
        // first, third and fourth lines. In Qt a null string equals an empty one, so without the
        // isNull test an empty code on the first line would pass for a repeat and escape the check
        // in CodigoDoArquivo.
        const bool repetida = l.primeiraDoGrupo && f[1] == grupoAnterior && !grupoAnterior.isNull();
        grupoAnterior = f[1];
        if (repetida)
            continue;
        LinhaRFB lr;
        lr.linha = numero;
        lr.grupo = CodigoDoArquivo(f[1], numero, QStringLiteral("o código"));
        lr.descricao = leitura == LeituraRFB::Sincronismo ? Maiusculas(f[2]) : f[2];
        lr.inicio = data(f[3], numero, "inicial");
        lr.fim = data(f[4], numero, "final");
        lr.ncm = texto(f.value(5), 500, numero, "NCM");
        lr.ncmExcecao = texto(f.value(6), 500, numero, "exceção da NCM");
        // Tables 4.3.14 and 4.3.15 have six fields, so f[7] would lie outside the list; their
        // exIpi stays empty.
        if (l.campos >= 7)
            lr.exIpi = texto(f[7], 500, numero, "EX da TIPI");
        // Field number 0 means the table has no such column. The member then keeps its default,
        // which for a rate is the same Decimal() that aliquota gives for an allowed empty field.
        if (l.campoUN)
            lr.un = texto(f[l.campoUN], 50, numero, "unidade");
        if (l.campoPis)
            lr.aliqPis = aliquota(f[l.campoPis], l.zero, numero);
        if (l.campoCofins)
            lr.aliqCofins = aliquota(f[l.campoCofins], l.zero, numero);
        if (l.campoPisR)
            lr.aliqPisR = aliquota(f[l.campoPisR], l.zero, numero);
        if (l.campoCofR)
            lr.aliqCofR = aliquota(f[l.campoCofR], l.zero, numero);
        r.linhas.push_back(lr);
    }
    return r;
}

ContagemRFB GravarTabelaRFB(Connection &c, const TabelaRFBLida &t, const QDate &hoje, Andamento &andamento)
{
    // The groups already stored are loaded once, so choosing between insert and update needs no
    // query per line.
    QSet<int> presentes;
    {
        Query q(&c);
        q.setSQL(QStringLiteral("SELECT GRUPO FROM TABELA_RFB WHERE TABELA = :TABELA"));
        q.setParam(QStringLiteral("TABELA"), t.tabela);
        q.Open();
        for (const Row &r : q.rows())
            presentes.insert(int(dbvalue::toInt(r.at(0))));
    }
    Query insercao(&c);
    insercao.setSQL(QStringLiteral(
        "INSERT INTO TABELA_RFB (TABELA, VERSAO, GRUPO, DESCRICAO, TEXTO, DT_INI, DT_FIM, NCM, NCM_EXCECAO, EX_IPI, UN, "
        "ALIQ_PIS, ALIQ_COFINS, ALIQ_PIS_R, ALIQ_COF_R) VALUES (:TABELA, :VERSAO, :GRUPO, :DESCRICAO, :TEXTO, :DT_INI, "
        ":DT_FIM, :NCM, :NCM_EXCECAO, :EX_IPI, :UN, :ALIQ_PIS, :ALIQ_COFINS, :ALIQ_PIS_R, :ALIQ_COF_R)"));
    Query atualizacao(&c);
    atualizacao.setSQL(QStringLiteral(
        "UPDATE TABELA_RFB SET VERSAO = :VERSAO, DESCRICAO = :DESCRICAO, TEXTO = :TEXTO, DT_INI = :DT_INI, "
        "DT_FIM = :DT_FIM, NCM = :NCM, NCM_EXCECAO = :NCM_EXCECAO, EX_IPI = :EX_IPI, UN = :UN, ALIQ_PIS = :ALIQ_PIS, "
        "ALIQ_COFINS = :ALIQ_COFINS, ALIQ_PIS_R = :ALIQ_PIS_R, ALIQ_COF_R = :ALIQ_COF_R "
        "WHERE TABELA = :TABELA AND GRUPO = :GRUPO"));
    ContagemRFB contagem;
    for (const LinhaRFB &l : t.linhas) {
        const bool presente = presentes.contains(l.grupo);
        // Both statements use the same parameter names, so the block below fills either one; a
        // column added to one must be added to the other.
        Query &q = presente ? atualizacao : insercao;
        // If group 101 comes twice with empty dates in a table new to the database, the first line
        // inserts `hoje` and the second overwrites it with 01/01/1990, which
        // LimparDatasProvisorias later nulls.
        const QDate semData = presente ? DataProvisoria : hoje;
        q.setParam(QStringLiteral("TABELA"), t.tabela);
        q.setParam(QStringLiteral("VERSAO"), QStringLiteral("4"));
        q.setParam(QStringLiteral("GRUPO"), l.grupo);
        // The short column takes the first 255 characters and TEXTO keeps the whole description,
        // so a long one is not an error, unlike a long NCM.
        q.setParam(QStringLiteral("DESCRICAO"), l.descricao.left(255));
        q.setParam(QStringLiteral("TEXTO"), l.descricao);
        q.setParam(QStringLiteral("DT_INI"), l.inicio.value_or(semData));
        q.setParam(QStringLiteral("DT_FIM"), l.fim.value_or(semData));
        q.setParam(QStringLiteral("NCM"), l.ncm);
        q.setParam(QStringLiteral("NCM_EXCECAO"), l.ncmExcecao);
        q.setParam(QStringLiteral("EX_IPI"), l.exIpi);
        q.setParam(QStringLiteral("UN"), l.un);
        q.setParam(QStringLiteral("ALIQ_PIS"), QVariant::fromValue(l.aliqPis));
        q.setParam(QStringLiteral("ALIQ_COFINS"), QVariant::fromValue(l.aliqCofins));
        q.setParam(QStringLiteral("ALIQ_PIS_R"), QVariant::fromValue(l.aliqPisR));
        q.setParam(QStringLiteral("ALIQ_COF_R"), QVariant::fromValue(l.aliqCofR));
        q.ExecSQL();
        if (presente) {
            ++contagem.atualizadas;
        } else {
            // Without this, a later line of the same group would be inserted a second time instead
            // of updating the row.
            presentes.insert(l.grupo);
            ++contagem.inseridas;
        }
        andamento.passo(QStringLiteral("%1 GRUPO:%2").arg(t.tabela).arg(l.grupo));
    }
    return contagem;
}

void LimparDatasProvisorias(Connection &c)
{
    // One statement per column, so a row with a provisional start keeps its real end date. The
    // comparison is false for NULL, so dates already cleared are not touched.
    for (const char *coluna : {"DT_INI", "DT_FIM"}) {
        Query q(&c);
        q.setSQL(QStringLiteral("UPDATE TABELA_RFB SET %1 = NULL WHERE %1 <= :LIMITE").arg(QLatin1String(coluna)));
        q.setParam(QStringLiteral("LIMITE"), DataProvisoria);
        q.ExecSQL();
    }
}

} // namespace ImportacaoReferencia
