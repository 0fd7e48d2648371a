/*
 * Fills the reference tables from the built-in lists, inserting the rows whose key is missing.
 * Most steps describe their tables as Destino values, which pair a list with a table and a
 * function that turns a line into column values, and hand them to carregar. That function opens
 * one transaction, reads each list, offers each line to InsercaoSeAusente and counts what was
 * written. PlanoContas runs its own loop instead, because it must number new accounts as it goes.
 * The steps share the connection and the optional progresso callback, and CarregarTudo adds up
 * their counts.
 */
#include "reference_loader.h"

#include "reference_files.h"
#include "refdata_insert.h"

#include "core/data/connection.h"
#include "core/data/decimal.h"
#include "core/data/query.h"
#include "core/utils/text_routines.h"

#include <QDate>
#include <QLocale>

#include <vector>

namespace referencias {

namespace {

// Kept as text because it goes through inteiro like the list fields, which makes it the number 30.
const QString kPaisBrasil = QStringLiteral("30");

// Text that is not a whole number, the empty text included, gives 0 and not null; " 07 " gives 7.
// A column that must tell empty from zero has to test the text first, as Estados does for IBGE.
QVariant inteiro(const QString &texto) { return texto.trimmed().toLongLong(); }
// Goes from text to Decimal without a double in between, so a rate such as 0.1 is not rounded to a
// binary fraction on the way.
QVariant numero(const QString &texto) { return QVariant::fromValue(Decimal::fromInvariantString(texto.trimmed())); }
QString descricao(const QString &texto) { return Maiusculas(texto.trimmed()); }
// blanks and tabs off both ends
QString aparado(const QString &texto) { return texto.trimmed(); }

// one table of a step: its list, key, columns and how a line of the list
// becomes the row's values
struct Destino {
    // File name inside the resource folder, as ListaReferencia expects it.
    QString arquivo;
    QString tabela;
    // Columns that decide whether a row is already there. They must also be among colunas and in
    // the map from valores, since existe binds them from that map.
    QStringList chave;
    // Columns named in the INSERT. An entry of the valores map that is not listed here is not
    // written.
    QStringList colunas;
    // Called once for each line of the list, after the function that built the Destino may have
    // returned, so its lambdas must capture locals by value.
    std::function<QVariantMap(const LinhaReferencia &)> valores;
    // the text shown while the row is written (none: no progress)
    std::function<QString(const LinhaReferencia &)> aviso = {};
};

// code and upper-cased description, the shape of the code tables
Destino tabelaDeCodigos(const QString &arquivo, const QString &tabela, const QString &colunaCodigo = QStringLiteral("CODIGO"))
{
    // The code column's name is also the name of the field read from the list, so the list's
    // header has to use the same name as the table. Codes are stored as numbers: "01" becomes 1.
    return {arquivo, tabela, {colunaCodigo}, {colunaCodigo, QStringLiteral("DESCRICAO")}, [colunaCodigo](const LinhaReferencia &l) {
                return QVariantMap{{colunaCodigo, inteiro(l.value(colunaCodigo))},
                                   {QStringLiteral("DESCRICAO"), descricao(l.value(QStringLiteral("DESCRICAO")))}};
            }};
}

const QList<LinhaReferencia> &estados()
{
    // Read on the first call and kept until the program ends, so that CodigoUF, called for each
    // municipality, does not parse the list again. If reading throws, the static stays
    // uninitialized and the next call tries again.
    static const QList<LinhaReferencia> lista = ListaReferencia(QStringLiteral("estados.csv"));
    return lista;
}

} // namespace

int CodigoUF(const QString &uf)
{
    // The comparison is exact, so "rs" does not match "RS". The empty test keeps an empty
    // abbreviation from matching a line whose ESTADO field is empty.
    for (const LinhaReferencia &l : estados())
        if (!uf.isEmpty() && l.value(QStringLiteral("ESTADO")) == uf)
            return l.value(QStringLiteral("CODIGO")).toInt();
    return 0;
}

QString DescricaoFaixaSimples(double inicial, double final)
{
    // A fixed locale keeps the text independent of the machine's settings: 180000.01 and 360000
    // give "180.000,01 ate 360.000,00".
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    return br.toString(inicial, 'f', 2) + QStringLiteral(" ate ") + br.toString(final, 'f', 2);
}

// Only a reference is kept, so the connection must outlive the loader.
CarregadorReferencias::CarregadorReferencias(Connection &c) : c_(c) {}

namespace {

// every table of one step in one transaction; answers the rows written
int carregar(Connection &c, const std::vector<Destino> &destinos, const std::function<void(const QString &)> &progresso)
{
    int escritos = 0;
    // Opened before the first list is read and committed after the last table. A missing list or a
    // failing statement leaves by exception before the commit, and the tables already handled in
    // this step are not kept either.
    TransactionScope tx(c);
    for (const Destino &d : destinos) {
        const QList<LinhaReferencia> linhas = ListaReferencia(d.arquivo);
        // One object per table, so its two statements are set up once and serve all lines of the
        // list.
        InsercaoSeAusente ins(c, d.tabela, d.chave, d.colunas);
        for (const LinhaReferencia &l : linhas) {
            // The text is reported before the key is looked up, so lines whose row already exists
            // are reported too. The number of calls can therefore exceed the count returned.
            if (d.aviso && progresso)
                progresso(d.aviso(l));
            // Only real inserts count. When a list repeats a key, the first line is written and
            // the later ones find it there.
            if (ins.inserir(d.valores(l)))
                ++escritos;
        }
    }
    tx.commit();
    return escritos;
}

} // namespace

int CarregadorReferencias::Paises()
{
    // These names serve twice, as the table's columns and as the list fields to read, so a column
    // added here needs a field of the same name in the list.
    const QStringList colunas = {QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"), QStringLiteral("BANCO_CENTRAL"),
                                 QStringLiteral("GIA_RS"), QStringLiteral("SISCOMEX")};
    return carregar(c_, {{QStringLiteral("paises.csv"), QStringLiteral("PAISES"), {QStringLiteral("CODIGO")}, colunas,
                          [colunas](const LinhaReferencia &l) {
                              QVariantMap v;
                              // Everything but DESCRICAO is a whole number, and an empty
                              // BANCO_CENTRAL, GIA_RS or SISCOMEX is stored as 0.
                              for (const QString &c : colunas)
                                  v.insert(c, c == QLatin1String("DESCRICAO") ? QVariant(descricao(l.value(c))) : inteiro(l.value(c)));
                              return v;
                          }}},
                    progresso);
}

int CarregadorReferencias::Estados()
{
    return carregar(c_, {{QStringLiteral("estados.csv"), QStringLiteral("ESTADO"), {QStringLiteral("CODIGO")},
                          {QStringLiteral("CODIGO"), QStringLiteral("ESTADO"), QStringLiteral("PAIS"), QStringLiteral("NOME"), QStringLiteral("IBGE")},
                          [](const LinhaReferencia &l) {
                              // An empty field is stored as null; passing it straight to inteiro
                              // would store 0 as if it were a code.
                              const QString ibge = l.value(QStringLiteral("IBGE")).trimmed();
                              // ESTADO is stored just as the list has it, the same text CodigoUF
                              // compares with. PAIS does not come from the list: each row gets 30.
                              return QVariantMap{{QStringLiteral("CODIGO"), inteiro(l.value(QStringLiteral("CODIGO")))},
                                                 {QStringLiteral("ESTADO"), l.value(QStringLiteral("ESTADO"))},
                                                 {QStringLiteral("PAIS"), inteiro(kPaisBrasil)},
                                                 {QStringLiteral("NOME"), descricao(l.value(QStringLiteral("NOME")))},
                                                 {QStringLiteral("IBGE"), ibge.isEmpty() ? QVariant() : inteiro(ibge)}};
                          }}},
                    progresso);
}

int CarregadorReferencias::Municipios()
{
    // the municipality code is the statistics office's; names are kept in
    // capitals without accents, as the registers type and search them
    return carregar(c_, {{QStringLiteral("municipios.csv"), QStringLiteral("MUNICIPIO"), {QStringLiteral("CODIGO")},
                          {QStringLiteral("CODIGO"), QStringLiteral("IBGE"), QStringLiteral("MUNICIPIO"), QStringLiteral("ESTADO"),
                           QStringLiteral("RECEITA_FEDERAL"), QStringLiteral("ESTADUAL")},
                          [](const LinhaReferencia &l) {
                              // Parsed once for two columns: the number is both the row's key,
                              // CODIGO, and its IBGE value.
                              const QVariant ibge = inteiro(l.value(QStringLiteral("IBGE")));
                              // ESTADO holds the numeric state code, which CodigoUF takes from the
                              // built-in state list and not from the ESTADO table. An abbreviation
                              // it does not know is stored as 0. RECEITA_FEDERAL and ESTADUAL have
                              // no source in the list and start at 0.
                              return QVariantMap{{QStringLiteral("CODIGO"), ibge},
                                                 {QStringLiteral("IBGE"), ibge},
                                                 {QStringLiteral("MUNICIPIO"), RemoverAcentos(l.value(QStringLiteral("MUNICIPIO"))).toUpper()},
                                                 {QStringLiteral("ESTADO"), CodigoUF(l.value(QStringLiteral("UF")))},
                                                 {QStringLiteral("RECEITA_FEDERAL"), 0},
                                                 {QStringLiteral("ESTADUAL"), 0}};
                          },
                          [](const LinhaReferencia &l) { return l.value(QStringLiteral("MUNICIPIO")); }}},
                    progresso);
}

int CarregadorReferencias::Generos()
{
    // The third argument replaces the default CODIGO, since this table's code column bears the
    // table's own name.
    Destino d = tabelaDeCodigos(QStringLiteral("ncm_capitulos.csv"), QStringLiteral("GENERO"), QStringLiteral("GENERO"));
    // Setting aviso is what makes carregar report progress for this step. It passes on the list's
    // text, before trimming and capitals.
    d.aviso = [](const LinhaReferencia &l) { return l.value(QStringLiteral("DESCRICAO")); };
    return carregar(c_, {d}, progresso);
}

int CarregadorReferencias::AliquotasECst()
{
    // each PIS code is a COFINS code as well; each table is looked up on its own
    const QString pis = QStringLiteral("cst_pis_cofins.csv");
    // ALIQUOTA is the key and a whole number, while the percentage itself is in ICMS.
    const QStringList colunasAliquota = {QStringLiteral("ALIQUOTA"), QStringLiteral("ST"), QStringLiteral("DESCRICAO"),
                                         QStringLiteral("ICMS"), QStringLiteral("BASE_CALCULO"), QStringLiteral("SUBSTITUICAO"),
                                         QStringLiteral("ISENTO")};
    // All five tables share one transaction, so a failure in the last one also undoes the codes
    // before it. The PIS list is read twice, once for each table it fills.
    return carregar(c_,
                    {tabelaDeCodigos(pis, QStringLiteral("CSTPIS")), tabelaDeCodigos(pis, QStringLiteral("CSTCOFINS")),
                     tabelaDeCodigos(QStringLiteral("cst_ipi.csv"), QStringLiteral("CSTIPI")),
                     tabelaDeCodigos(QStringLiteral("cst_icms.csv"), QStringLiteral("CSTICMS")),
                     {QStringLiteral("aliquotas.csv"), QStringLiteral("ALIQUOTA"), {QStringLiteral("ALIQUOTA")}, colunasAliquota,
                      [](const LinhaReferencia &l) {
                          // BASE_CALCULO, SUBSTITUICAO and ISENTO are copied as they stand, blanks
                          // and case included, so the list must hold exactly what the table should
                          // contain.
                          return QVariantMap{{QStringLiteral("ALIQUOTA"), inteiro(l.value(QStringLiteral("ALIQUOTA")))},
                                             {QStringLiteral("ST"), inteiro(l.value(QStringLiteral("ST")))},
                                             {QStringLiteral("DESCRICAO"), descricao(l.value(QStringLiteral("DESCRICAO")))},
                                             {QStringLiteral("ICMS"), numero(l.value(QStringLiteral("ICMS")))},
                                             {QStringLiteral("BASE_CALCULO"), l.value(QStringLiteral("BASE_CALCULO"))},
                                             {QStringLiteral("SUBSTITUICAO"), l.value(QStringLiteral("SUBSTITUICAO"))},
                                             {QStringLiteral("ISENTO"), l.value(QStringLiteral("ISENTO"))}};
                      }}},
                    progresso);
}

int CarregadorReferencias::CstSimples()
{
    // Goes into CSTICMS, the table AliquotasECst fills from another list, under the same key
    // CODIGO. A code that one of the two steps has written is left alone by the other.
    return carregar(c_, {tabelaDeCodigos(QStringLiteral("csosn.csv"), QStringLiteral("CSTICMS"))}, progresso);
}

int CarregadorReferencias::Cfop()
{
    // CFOP.DESCRICAO holds 250 characters; a few descriptions are longer
    return carregar(c_, {{QStringLiteral("cfop.csv"), QStringLiteral("CFOP"), {QStringLiteral("CFOP")},
                          {QStringLiteral("CFOP"), QStringLiteral("DESCRICAO")},
                          [](const LinhaReferencia &l) {
                              // The cut comes after the change to capitals, which can lengthen a
                              // text ("ß" becomes "SS"). The second trim removes a blank the cut
                              // may leave at the end.
                              return QVariantMap{{QStringLiteral("CFOP"), inteiro(l.value(QStringLiteral("CFOP")))},
                                                 {QStringLiteral("DESCRICAO"), descricao(l.value(QStringLiteral("DESCRICAO"))).left(250).trimmed()}};
                          }}},
                    progresso);
}

int CarregadorReferencias::Cnae()
{
    // The code is stored as a number, so leading zeros are lost: "0111301" becomes 111301.
    return carregar(c_, {tabelaDeCodigos(QStringLiteral("cnae.csv"), QStringLiteral("CNAE"), QStringLiteral("CNAE"))}, progresso);
}

int CarregadorReferencias::NaturezasJuridicas()
{
    return carregar(c_, {{QStringLiteral("naturezas_juridicas.csv"), QStringLiteral("NATUREZA_JURIDICA"), {QStringLiteral("CODIGO")},
                          {QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"), QStringLiteral("GRUPO")},
                          [](const LinhaReferencia &l) {
                              // DESCRICAO is cut to 200 characters after trimming and capitals,
                              // then trimmed again in case the cut falls just after a blank.
                              return QVariantMap{{QStringLiteral("CODIGO"), inteiro(l.value(QStringLiteral("CODIGO")))},
                                                 {QStringLiteral("DESCRICAO"), descricao(l.value(QStringLiteral("DESCRICAO"))).left(200).trimmed()},
                                                 {QStringLiteral("GRUPO"), inteiro(l.value(QStringLiteral("GRUPO")))}};
                          }}},
                    progresso);
}

int CarregadorReferencias::Bancos()
{
    // BANCO.NOME holds 50 characters; longer legal names are cut there
    return carregar(c_, {{QStringLiteral("bancos.csv"), QStringLiteral("BANCO"), {QStringLiteral("BANCO")},
                          {QStringLiteral("BANCO"), QStringLiteral("NOME")},
                          [](const LinhaReferencia &l) {
                              // If the 50th character is a blank, the last trim leaves 49
                              // characters and no blank at the end.
                              return QVariantMap{{QStringLiteral("BANCO"), inteiro(l.value(QStringLiteral("BANCO")))},
                                                 {QStringLiteral("NOME"), descricao(l.value(QStringLiteral("NOME"))).left(50).trimmed()}};
                          }}},
                    progresso);
}

int CarregadorReferencias::SituacoesDocumento()
{
    return carregar(c_, {{QStringLiteral("situacoes_documento.csv"), QStringLiteral("SITUACAO_DOCUMENTO"), {QStringLiteral("SITUACAO")},
                          {QStringLiteral("SITUACAO"), QStringLiteral("DESCRICAO")},
                          [](const LinhaReferencia &l) {
                              // SITUACAO stays text, so "00" keeps both digits; inteiro would turn
                              // it into 0. It is trimmed because it is the key, and stray blanks
                              // would make it a different one.
                              return QVariantMap{{QStringLiteral("SITUACAO"), l.value(QStringLiteral("SITUACAO")).trimmed()},
                                                 {QStringLiteral("DESCRICAO"), descricao(l.value(QStringLiteral("DESCRICAO")))}};
                          }}},
                    progresso);
}

int CarregadorReferencias::Modelos()
{
    return carregar(c_, {{QStringLiteral("modelos.csv"), QStringLiteral("MODELO"), {QStringLiteral("CODIGO")},
                          {QStringLiteral("CODIGO"), QStringLiteral("MODELO"), QStringLiteral("DESCRICAO")},
                          [](const LinhaReferencia &l) {
                              // CODIGO is the numeric key, while MODELO is copied as text and so
                              // keeps any leading zeros.
                              return QVariantMap{{QStringLiteral("CODIGO"), inteiro(l.value(QStringLiteral("CODIGO")))},
                                                 {QStringLiteral("MODELO"), l.value(QStringLiteral("MODELO"))},
                                                 {QStringLiteral("DESCRICAO"), descricao(l.value(QStringLiteral("DESCRICAO")))}};
                          }}},
                    progresso);
}

int CarregadorReferencias::Simples()
{
    // Static so that the lambda below can use it without a capture. The names are both columns of
    // SIMPLES_TABELA and fields of the list.
    static const QStringList taxas = {QStringLiteral("ALIQUOTA"), QStringLiteral("DEDUCAO"), QStringLiteral("IRPJ"),
                                      QStringLiteral("CSLL"),     QStringLiteral("COFINS"),  QStringLiteral("PIS"),
                                      QStringLiteral("CPP"),      QStringLiteral("ICMS"),    QStringLiteral("IPI"),
                                      QStringLiteral("ISS")};
    // Five columns that identify and describe the band, followed by the ten of taxas, fifteen in
    // all.
    QStringList colunas = {QStringLiteral("ATIVIDADE"), QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"),
                           QStringLiteral("RECEITA_INICIAL"), QStringLiteral("RECEITA_FINAL")};
    colunas << taxas;
    // The activities come before the bands that refer to them through ATIVIDADE, and both are in
    // one transaction. A band's key is the pair ATIVIDADE and CODIGO, so the same band number can
    // occur under several activities.
    return carregar(c_,
                    {{QStringLiteral("simples_atividades.csv"), QStringLiteral("SIMPLES_ATIVIDADE"), {QStringLiteral("CODIGO")},
                      {QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO")},
                      [](const LinhaReferencia &l) {
                          // the annex names keep their case
                          return QVariantMap{{QStringLiteral("CODIGO"), inteiro(l.value(QStringLiteral("CODIGO")))},
                                             {QStringLiteral("DESCRICAO"), l.value(QStringLiteral("DESCRICAO"))}};
                      }},
                     {QStringLiteral("simples_faixas.csv"), QStringLiteral("SIMPLES_TABELA"),
                      {QStringLiteral("ATIVIDADE"), QStringLiteral("CODIGO")}, colunas,
                      [](const LinhaReferencia &l) {
                          const QString ini = l.value(QStringLiteral("RECEITA_INICIAL")), fim = l.value(QStringLiteral("RECEITA_FINAL"));
                          QVariantMap v{{QStringLiteral("ATIVIDADE"), inteiro(l.value(QStringLiteral("ATIVIDADE")))},
                                        {QStringLiteral("CODIGO"), inteiro(l.value(QStringLiteral("CODIGO")))},
                                        {QStringLiteral("DESCRICAO"), DescricaoFaixaSimples(ini.toDouble(), fim.toDouble())},
                                        {QStringLiteral("RECEITA_INICIAL"), numero(ini)},
                                        {QStringLiteral("RECEITA_FINAL"), numero(fim)}};
                          // A name added to taxas is picked up both here and in the column list,
                          // with no other change to this step.
                          for (const QString &t : taxas)
                              v.insert(t, numero(l.value(t)));
                          return v;
                      }}},
                    progresso);
}

namespace {

// "2026-06-22" as a date; empty: null
QVariant dataIso(const QString &texto)
{
    const QString t = texto.trimmed();
    // The empty test makes an open date a null value instead of handing empty text to the date
    // parser.
    return t.isEmpty() ? QVariant() : QVariant(QDate::fromString(t, Qt::ISODate));
}

// a table of the reform: its key (code and edition), the texts cut to their
// columns, the flags and percentages as numbers, the dates as dates
Destino tabelaIbsCbs(const QString &arquivo, const QString &tabela, const QString &codigo, const QStringList &colunas)
{
    // With ATUALIZACAO in the key, a code that comes in a new edition is added as a further row
    // beside the one of the earlier edition. The lambda copies colunas and codigo because it runs
    // after this function has returned.
    return {arquivo, tabela, {codigo, QStringLiteral("ATUALIZACAO")}, colunas, [colunas, codigo](const LinhaReferencia &l) {
                QVariantMap v;
                for (const QString &c : colunas) {
                    const QString t = l.value(c);
                    // The column's name decides how its field is converted, and the order of the
                    // tests matters. Codes come first and stay text, so "000" is not reduced to 0.
                    // Whatever no test names falls to the last branch and is read as a number,
                    // with empty taken as 0, so a new text column in a list needs a branch of its
                    // own.
                    if (c == codigo || c == QLatin1String("CST"))
                        v.insert(c, t.trimmed());
                    else if (c == QLatin1String("ATUALIZACAO") || c.startsWith(QLatin1String("VIGENCIA")))
                        v.insert(c, dataIso(t));
                    else if (c == QLatin1String("DESCRICAO") || c == QLatin1String("NOME"))
                        v.insert(c, descricao(t).left(c == QLatin1String("NOME") ? 200 : 300).trimmed());
                    else
                        v.insert(c, numero(t.isEmpty() ? QStringLiteral("0") : t));
                }
                return v;
            }};
}

} // namespace

int CarregadorReferencias::TabelasIbsCbs()
{
    // every column of the list's header is a column of its table
    const auto colunas = [](const QString &arquivo) { return QStringList(ListaReferencia(arquivo).value(0).keys()); };
    // The helper reads each list once for its column names, and carregar reads it again for the
    // rows. The names come from a QMap and so are in alphabetical order, which does no harm
    // because values are bound by name. Each list needs an ATUALIZACAO column, as it is part of
    // the key.
    return carregar(c_,
                    {tabelaIbsCbs(QStringLiteral("cst_ibscbs.csv"), QStringLiteral("CST_IBSCBS"), QStringLiteral("CST"),
                                  colunas(QStringLiteral("cst_ibscbs.csv"))),
                     tabelaIbsCbs(QStringLiteral("cclasstrib.csv"), QStringLiteral("CCLASSTRIB"), QStringLiteral("CCLASSTRIB"),
                                  colunas(QStringLiteral("cclasstrib.csv"))),
                     tabelaIbsCbs(QStringLiteral("ccredpres.csv"), QStringLiteral("CCREDPRES"), QStringLiteral("CCREDPRES"),
                                  colunas(QStringLiteral("ccredpres.csv")))},
                    progresso);
}

int CarregadorReferencias::TiposProduto(int empresa)
{
    return carregar(c_, {{QStringLiteral("tipos_produto.csv"), QStringLiteral("TIPO_PRODUTO"),
                          {QStringLiteral("EMPRESA"), QStringLiteral("TIPO")},
                          {QStringLiteral("EMPRESA"), QStringLiteral("TIPO"), QStringLiteral("DESCRICAO")},
                          [empresa](const LinhaReferencia &l) {
                              // EMPRESA comes from the argument and is part of the key, so one
                              // list serves several companies, each with its own rows.
                              return QVariantMap{{QStringLiteral("EMPRESA"), empresa},
                                                 {QStringLiteral("TIPO"), inteiro(l.value(QStringLiteral("TIPO")))},
                                                 {QStringLiteral("DESCRICAO"), descricao(l.value(QStringLiteral("DESCRICAO")))}};
                          }}},
                    progresso);
}

int CarregadorReferencias::Impostos(int empresa)
{
    // These fields are stored as trimmed text with their case unchanged, unlike DESCRICAO, which
    // goes to capitals.
    const QStringList textos = {QStringLiteral("SIGLA"), QStringLiteral("COMPETENCIA"), QStringLiteral("PERIODICIDADE"),
                                QStringLiteral("TIPO")};
    QStringList colunas = {QStringLiteral("EMPRESA"), QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"), QStringLiteral("VIGENCIA")};
    colunas << textos;
    return carregar(c_, {{QStringLiteral("impostos.csv"), QStringLiteral("IMPOSTO_CADASTRO"),
                          {QStringLiteral("EMPRESA"), QStringLiteral("CODIGO")}, colunas,
                          [empresa, textos](const LinhaReferencia &l) {
                              // This list writes its dates as day/month/year, so "01/02/2026" is
                              // the first of February. dataIso would not read that form.
                              QVariantMap v{{QStringLiteral("EMPRESA"), empresa},
                                            {QStringLiteral("CODIGO"), inteiro(l.value(QStringLiteral("CODIGO")))},
                                            {QStringLiteral("DESCRICAO"), descricao(l.value(QStringLiteral("DESCRICAO")))},
                                            {QStringLiteral("VIGENCIA"),
                                             QDate::fromString(aparado(l.value(QStringLiteral("VIGENCIA"))), QStringLiteral("dd/MM/yyyy"))}};
                              for (const QString &t : textos)
                                  v.insert(t, aparado(l.value(t)));
                              return v;
                          }}},
                    progresso);
}

int CarregadorReferencias::PlanoContas(int empresa)
{
    // new accounts are numbered after the company's highest code, inside the
    // step's transaction, where the table's key guards them
    TransactionScope tx(c_);
    // Looks only at this company's accounts, so each company has its own run of codes.
    Query maior(&c_);
    maior.setSQL(QStringLiteral("SELECT MAX(CODIGO) AS ULTIMO FROM PLANO_CONTAS WHERE EMPRESA = :EMPRESA"));
    maior.setParam(QStringLiteral("EMPRESA"), empresa);
    maior.Open();
    // Holds the last code in use, not the next one. With 120 as the highest, two missing accounts
    // get 121 and 122.
    long long codigo = dbvalue::toInt(maior.value(QStringLiteral("ULTIMO")));
    maior.Close();
    // Taken once before the loop, so the accounts of one run share an opening date even if it
    // passes midnight.
    const QDate hoje = QDate::currentDate();
    int escritos = 0;
    // The key is the account, not CODIGO: a company that already has the account keeps its row,
    // whatever code it bears.
    InsercaoSeAusente ins(c_, QStringLiteral("PLANO_CONTAS"), {QStringLiteral("EMPRESA"), QStringLiteral("CONTA")},
                          {QStringLiteral("EMPRESA"), QStringLiteral("CODIGO"), QStringLiteral("ATIVA"), QStringLiteral("CONTA"),
                           QStringLiteral("DESCRICAO"), QStringLiteral("LANCTO"), QStringLiteral("TIPO"), QStringLiteral("ABERTURA")});
    for (const LinhaReferencia &l : ListaReferencia(QStringLiteral("plano_contas.csv"))) {
        // CONTA is padded with blanks to 6 characters and DESCRICAO to 35; longer text is not cut.
        // The lookup below uses the padded form, "1.1" with three blanks after it, so changing the
        // width would make stored accounts look missing.
        QVariantMap v{{QStringLiteral("EMPRESA"), empresa},
                      {QStringLiteral("ATIVA"), QStringLiteral("S")},
                      {QStringLiteral("CONTA"), l.value(QStringLiteral("CONTA")).leftJustified(6)},
                      {QStringLiteral("DESCRICAO"), l.value(QStringLiteral("DESCRICAO")).leftJustified(35)},
                      {QStringLiteral("LANCTO"), l.value(QStringLiteral("LANCTO"))},
                      {QStringLiteral("TIPO"), l.value(QStringLiteral("TIPO"))},
                      {QStringLiteral("ABERTURA"), hoje}};
        // Only EMPRESA and CONTA are read here, so the map can still be without CODIGO. Asking
        // before a code is taken means that accounts already there leave no gaps in the numbering.
        if (ins.existe(v))
            continue;
        v.insert(QStringLiteral("CODIGO"), ++codigo);
        // The answer can be ignored because the lookup just before has shown the key to be absent;
        // inserir repeats that lookup itself.
        ins.inserir(v);
        ++escritos;
    }
    tx.commit();
    return escritos;
}

int CarregadorReferencias::CarregarTudo(int empresa)
{
    // Each step commits on its own, and no transaction spans them all. If one throws, the steps
    // already finished stay in the database and no total is returned; a new run then adds only
    // what is missing.
    return Paises() + Estados() + Municipios() + Generos() + AliquotasECst() + CstSimples() + Cfop() + Cnae() +
           NaturezasJuridicas() + Bancos() + SituacoesDocumento() + Modelos() + Simples() + TabelasIbsCbs() + TiposProduto(empresa) +
           Impostos(empresa) + PlanoContas(empresa);
}

} // namespace referencias
