/*
 * Prepares a new database: loads the reference tables, stores the first company's data when given,
 * and adds the default rows that sales, purchases and invoices refer to. PrepararBancoNovo drives
 * this, with everything after the reference load in one transaction. The order matters, because
 * later steps look up codes in the model table, the chart of accounts and the company's city.
 * Default rows are inserted where their key is absent, and account links are changed where they
 * name no existing account, so choices already made survive another run. The municipality search
 * and the two checks turn typed text into the input this work expects.
 */
#include "first_run.h"

#include "refdata_insert.h"
#include "reference_loader.h"

#include "core/data/connection.h"
#include "core/data/decimal.h"
#include "core/data/query.h"
#include "core/korvat/korvat.h"
#include "core/utils/masks.h"
#include "core/utils/text_routines.h"

#include <QDate>
#include <QRegularExpression>
#include <QTime>

#include <utility>

namespace referencias {

namespace {

// the company register's proposals for a new company
constexpr int kCnaePadrao = 4729699;
constexpr int kNaturezaPadrao = 2062;
// Brazil in the country table
constexpr int kPaisBrasil = 30;

// Brings a typed name to the form the equality test in porNome expects in MUNICIPIO. Besides the
// ends, simplified() also collapses inner runs of spaces, so "  Campinas   do  Sul " becomes
// "CAMPINAS DO SUL".
QString comparavel(const QString &nome) { return RemoverAcentos(nome.simplified()).toUpper(); }

// Turns an opened query into a municipality, provided it found exactly one row. The query must
// select the columns of kSelecaoMunicipio.
std::optional<Municipio> municipioDe(Query &q)
{
    // Two or more rows count as not found: a name shared by two states must not be settled by
    // whichever row comes first.
    if (q.IsEmpty() || q.rows().size() != 1)
        return std::nullopt;
    Municipio m;
    m.ibge = int(dbvalue::toInt(q.value(QStringLiteral("IBGE"))));
    m.nome = dbvalue::toString(q.value(QStringLiteral("MUNICIPIO"))).trimmed();
    m.uf = dbvalue::toString(q.value(QStringLiteral("UF"))).trimmed();
    return m;
}

// Ends in WHERE, so each user must append a condition. MUNICIPIO holds the state's code and the
// letters come from ESTADO, so a municipality whose state has no row there is not found.
const QString kSelecaoMunicipio = QStringLiteral(
    "SELECT M.IBGE, M.MUNICIPIO, E.ESTADO AS UF FROM MUNICIPIO M JOIN ESTADO E ON E.CODIGO = M.ESTADO WHERE ");

// Looks a name up by equality, within one state when uf is given. The name is normalized here but
// uf is compared as received, so the caller passes it in capitals.
std::optional<Municipio> porNome(Connection &c, const QString &nome, const QString &uf)
{
    Query q(&c);
    q.setSQL(kSelecaoMunicipio + (uf.isEmpty() ? QStringLiteral("M.MUNICIPIO = :NOME")
                                               : QStringLiteral("M.MUNICIPIO = :NOME AND E.ESTADO = :UF")));
    q.setParam(QStringLiteral("NOME"), comparavel(nome));
    // The parameter is set under the same condition that puts :UF in the SQL, so the two must
    // change together.
    if (!uf.isEmpty())
        q.setParam(QStringLiteral("UF"), uf);
    q.Open();
    return municipioDe(q);
}

// the city register's row of the municipality: the one already there, or a
// new one with the first free code
int cidadeDoMunicipio(Connection &c, const Municipio &m)
{
    Query q(&c);
    // An aggregate without GROUP BY returns one row even when nothing matches, with NULL in it;
    // hence the test for NULL below and not for an empty result. When several cities share the
    // municipality, the lowest code is taken.
    q.setSQL(QStringLiteral("SELECT MIN(CIDADE) AS CIDADE FROM CIDADE WHERE CODIGO_MUNICIPIO = :MUNICIPIO"));
    q.setParam(QStringLiteral("MUNICIPIO"), m.ibge);
    q.Open();
    if (!dbvalue::isNull(q.value(QStringLiteral("CIDADE"))))
        return int(dbvalue::toInt(q.value(QStringLiteral("CIDADE"))));
    q.Close();
    // Takes one past the highest code and leaves gaps alone: codes 1, 2 and 7 give 8. An empty
    // table gives 1, because COALESCE turns the NULL maximum into 0.
    q.setSQL(QStringLiteral("SELECT COALESCE(MAX(CIDADE), 0) + 1 AS CIDADE FROM CIDADE"));
    q.Open();
    const int cidade = int(dbvalue::toInt(q.value(QStringLiteral("CIDADE"))));
    // The name is cut to 50 characters for DESCRICAO. The IBGE code is stored twice, as a number
    // in CODIGO_MUNICIPIO, which the search above uses, and as text in CODIGO_IBGE.
    InserirSeAusente(c, QStringLiteral("CIDADE"), {{QStringLiteral("CIDADE"), cidade}},
                     {{QStringLiteral("DESCRICAO"), m.nome.left(50)},
                      {QStringLiteral("UF"), m.uf},
                      {QStringLiteral("CODIGO_MUNICIPIO"), m.ibge},
                      {QStringLiteral("CODIGO_IBGE"), QString::number(m.ibge)},
                      {QStringLiteral("PAIS"), kPaisBrasil}});
    return cidade;
}

// the model register's code of a fiscal model ("55"); 0 when not loaded
int codigoDoModelo(Connection &c, const QString &modelo)
{
    Query q(&c);
    // TRIM lets a value padded with spaces match. MIN yields one row in any case, so the value can
    // be read without testing for an empty result.
    q.setSQL(QStringLiteral("SELECT MIN(CODIGO) AS CODIGO FROM MODELO WHERE TRIM(MODELO) = :MODELO"));
    q.setParam(QStringLiteral("MODELO"), modelo);
    q.Open();
    return int(dbvalue::toInt(q.value(QStringLiteral("CODIGO"))));
}

// the state of the company's city
QString estadoDaEmpresa(Connection &c, int empresa)
{
    // The inner join gives no row when the company is missing or its city code names no city. The
    // result is then empty, which makes InserirRegistrosPadrao leave out the tax sets.
    Query q(&c);
    q.setSQL(QStringLiteral("SELECT C.UF FROM EMPRESA E JOIN CIDADE C ON C.CIDADE = E.CIDADE WHERE E.EMPRESA = :EMPRESA"));
    q.setParam(QStringLiteral("EMPRESA"), empresa);
    q.Open();
    return q.IsEmpty() ? QString() : dbvalue::toString(q.value(QStringLiteral("UF"))).trimmed().toUpper();
}

// the ICMS rate row "OUTROS" (CST 90, no rate) of the shipped rates
constexpr int kAliquotaOutros = 7;

// Runs one statement that returns no rows. The map's keys are the parameter names without the
// colon, and a name used twice in the SQL, such as :NOME, is supplied once.
void executar(Connection &c, const QString &sql, const QVariantMap &parametros)
{
    Query q(&c);
    q.setSQL(sql);
    for (auto it = parametros.constBegin(); it != parametros.constEnd(); ++it)
        q.setParam(it.key(), it.value());
    q.ExecSQL();
}

} // namespace

// Tries the text as an IBGE code, then as a name with a state, then as a name alone. Nothing is
// returned when no row matches or when the choice is ambiguous.
std::optional<Municipio> ProcurarMunicipio(Connection &c, const QString &texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    // Exactly seven digits make a code, which fits an int. A code that is not in the table ends
    // the search here; it is not tried as a name.
    static const QRegularExpression codigo(QStringLiteral("^\\d{7}$"));
    if (codigo.match(t).hasMatch()) {
        Query q(&c);
        q.setSQL(kSelecaoMunicipio + QStringLiteral("M.IBGE = :IBGE"));
        q.setParam(QStringLiteral("IBGE"), t.toInt());
        q.Open();
        return municipioDe(q);
    }
    // "name/UF", "name - UF", "name UF"
    static const QRegularExpression comEstado(QStringLiteral("^(.*\\S)\\s*[/-]\\s*([A-Za-z]{2})$|^(.*\\S)\\s+([A-Za-z]{2})$"));
    // The pattern has two alternatives with their own groups: "Campinas/SP" and "Campinas - SP"
    // fill groups 1 and 2, "Campinas SP" fills 3 and 4. The groups of the unused alternative come
    // back empty, which is how the right pair is picked.
    if (const QRegularExpressionMatch m = comEstado.match(t); m.hasMatch()) {
        const QString nome = m.captured(1).isEmpty() ? m.captured(3) : m.captured(1);
        const QString uf = (m.captured(2).isEmpty() ? m.captured(4) : m.captured(2)).toUpper();
        // A name may itself end in a two-letter word, so the letters count as a state when
        // CodigoUF knows them. If they are no state, or that state has no such name, the search
        // goes on with the whole text.
        if (CodigoUF(uf) != 0)
            if (auto achado = porNome(c, nome, uf))
                return achado;
    }
    // Without a state, a name found in several of them gives no result; adding the state settles
    // it.
    return porNome(c, t, QString());
}

// Returns the text to show the user, or an empty string when the name is accepted.
QString ConferirNomeEmpresa(const QString &nome)
{
    const QString n = nome.trimmed();
    if (n.isEmpty())
        return QStringLiteral("Informe o nome da empresa.");
    // Measured after trimming, as PrepararBancoNovo stores the trimmed name: 70 characters pass,
    // 71 do not.
    if (n.size() > 70)
        return QStringLiteral("O nome da empresa tem mais de 70 caracteres.");
    return {};
}

// Follows the same convention: an empty result means accepted. A blank field has its own message,
// so the user is not told that an empty number is invalid.
QString ConferirCnpjEmpresa(const QString &cnpj)
{
    if (cnpj.trimmed().isEmpty())
        return QStringLiteral("Informe o CNPJ da empresa.");
    if (!CHKCgc(cnpj))
        return QStringLiteral("CNPJ inválido: %1").arg(cnpj.trimmed());
    return {};
}

// Adds the default rows of one company, parents before the rows that name them: the cash account
// before the payment species, the price table before the seller, the tax group before the tax
// sets. Some tables are keyed by their code alone and others by company and code. A call for
// company 2 therefore adds its own price table 1 but leaves an existing seller 1 as it is. A
// cidade of 0 means that no city is known.
void InserirRegistrosPadrao(Connection &c, int empresa, int cidade)
{
    const QDate hoje = QDate::currentDate();
    const QString nao = QStringLiteral("N");
    InserirSeAusente(c, QStringLiteral("TRANSPORTADOR"), {{QStringLiteral("TRANSPORTADOR"), 1}},
                     {{QStringLiteral("PESSOA"), QStringLiteral("J")},
                      {QStringLiteral("NOME"), QStringLiteral("TRANSPORTE PRÓPRIO")},
                      {QStringLiteral("ENDERECO"), QString()},
                      {QStringLiteral("BAIRRO"), QString()},
                      {QStringLiteral("CEP"), QString()},
                      {QStringLiteral("CIDADE"), cidade}});
    const QString sim = QStringLiteral("S");
    // the cash movement account the default species posts to
    InserirSeAusente(c, QStringLiteral("CONTA_CORRENTE"), {{QStringLiteral("CODIGO"), 1}},
                     {{QStringLiteral("EMPRESA"), empresa},
                      {QStringLiteral("CONTA_CORRENTE"), QStringLiteral("1")},
                      {QStringLiteral("DESCRICAO"), QStringLiteral("CAIXA")},
                      {QStringLiteral("TIPO"), QStringLiteral("C")},
                      {QStringLiteral("ENCERRADA"), nao},
                      {QStringLiteral("BANCO"), nao},
                      {QStringLiteral("MAPA"), nao},
                      {QStringLiteral("ATIVA"), sim},
                      {QStringLiteral("ABERTURA"), hoje}});
    // settled, posted to the cash book and kept as a receivable
    InserirSeAusente(c, QStringLiteral("ESPECIE"), {{QStringLiteral("ESPECIE"), 1}},
                     {{QStringLiteral("EMPRESA"), empresa},
                      {QStringLiteral("DESCRICAO"), QStringLiteral("DINHEIRO")},
                      {QStringLiteral("FINANCEIRO"), sim},
                      {QStringLiteral("PAGAR_COMISSAO"), nao},
                      {QStringLiteral("BAIXA"), sim},
                      {QStringLiteral("LANCAR_CAIXA"), sim},
                      {QStringLiteral("CONTA_CORRENTE"), 1},
                      {QStringLiteral("LANCAR_CHEQUE"), nao},
                      {QStringLiteral("SFV"), nao},
                      {QStringLiteral("PDV"), nao}});
    // Cash payment is expressed as one instalment with an interval of 0 days. Decimal is a class
    // of this program and not a type QVariant has a constructor for, hence fromValue.
    InserirSeAusente(c, QStringLiteral("FORMAPGTO"), {{QStringLiteral("FORMAPGTO"), 1}},
                     {{QStringLiteral("EMPRESA"), empresa},
                      {QStringLiteral("TIPO"), QStringLiteral("V")},
                      {QStringLiteral("DESCRICAO"), QStringLiteral("A VISTA")},
                      {QStringLiteral("PARCELAS"), 1},
                      {QStringLiteral("INTERVALOS"), QStringLiteral("0")},
                      {QStringLiteral("DIAS"), 0},
                      {QStringLiteral("JURO_MORA"), QVariant::fromValue(Decimal())},
                      {QStringLiteral("MULTA"), QVariant::fromValue(Decimal())},
                      {QStringLiteral("ACRESCIMO"), QVariant::fromValue(Decimal())},
                      {QStringLiteral("COMISSAO"), QVariant::fromValue(Decimal())},
                      {QStringLiteral("DESCONTO"), QVariant::fromValue(Decimal())},
                      {QStringLiteral("SFV"), nao},
                      {QStringLiteral("PDV"), nao}});
    // Table 1 is the one the seller below names in TABELA, so the two numbers must stay equal.
    InserirSeAusente(c, QStringLiteral("TABELA_PRECO"), {{QStringLiteral("EMPRESA"), empresa}, {QStringLiteral("TABELA"), 1}},
                     {{QStringLiteral("DESCRICAO"), QStringLiteral("TABELA PADRÃO")},
                      {QStringLiteral("INDEXADOR"), QVariant::fromValue(Decimal())}});
    // With no city known, CIDADE is written as NULL and not as 0, a code that would name no city.
    InserirSeAusente(c, QStringLiteral("VENDEDOR"), {{QStringLiteral("VENDEDOR"), 1}},
                     {{QStringLiteral("EMPRESA"), empresa},
                      {QStringLiteral("NOME"), QStringLiteral("VENDA DIRETA")},
                      {QStringLiteral("CIDADE"), cidade > 0 ? QVariant(cidade) : QVariant()},
                      {QStringLiteral("TABELA"), 1},
                      {QStringLiteral("ATIVO"), QStringLiteral("S")},
                      {QStringLiteral("CADASTRO"), hoje},
                      {QStringLiteral("COMISSAO"), QVariant::fromValue(Decimal())},
                      {QStringLiteral("DESCONTO_MAXIMO_ATACADO"), QVariant::fromValue(Decimal())},
                      {QStringLiteral("DESCONTO_MAXIMO_PERMITIDO"), QVariant::fromValue(Decimal())}});
    // Group 1 is the GRUPO that the tax sets at the end of this function are keyed by.
    InserirSeAusente(c, QStringLiteral("GRUPO_TRIBUTACAO"), {{QStringLiteral("GRUPO"), 1}},
                     {{QStringLiteral("DESCRICAO"), QStringLiteral("TRIBUTAÇÃO PADRÃO")},
                      {QStringLiteral("USUARIO"), QStringLiteral("Instalação")},
                      {QStringLiteral("DATA"), hoje},
                      {QStringLiteral("HORA"), QTime::currentTime().toString(QStringLiteral("hh:mm:ss"))}});
    // what a product, a purchase and an NF-e name on the first day
    InserirSeAusente(c, QStringLiteral("MEDIDA"), {{QStringLiteral("MEDIDA"), 1}},
                     {{QStringLiteral("DESCRICAO"), QStringLiteral("UN")},
                      {QStringLiteral("QTDD_EMBALAGEM"), QVariant::fromValue(Decimal(1))},
                      {QStringLiteral("QTD_EMBALAGEM"), QVariant::fromValue(Decimal(1))}});
    const QString geral = QStringLiteral("GERAL");
    InserirSeAusente(c, QStringLiteral("GRUPO"), {{QStringLiteral("GRUPO"), 1}}, {{QStringLiteral("DESCRICAO"), geral}});
    InserirSeAusente(c, QStringLiteral("SUBGRUPO"), {{QStringLiteral("SUBGRUPO"), 1}}, {{QStringLiteral("DESCRICAO"), geral}});
    InserirSeAusente(c, QStringLiteral("MARCA"), {{QStringLiteral("MARCA"), 1}}, {{QStringLiteral("DESCRICAO"), geral}});
    // the new product's sector (where it is kept) is 1
    InserirSeAusente(c, QStringLiteral("SETOR"), {{QStringLiteral("SETOR"), 1}}, {{QStringLiteral("DESCRICAO"), geral}});
    // Unlike the groups above, cost centres and buyers are numbered within each company, so the
    // company is part of the key.
    InserirSeAusente(c, QStringLiteral("CENTRO_CUSTO"), {{QStringLiteral("EMPRESA"), empresa}, {QStringLiteral("CODIGO"), 1}},
                     {{QStringLiteral("DESCRICAO"), geral}});
    InserirSeAusente(c, QStringLiteral("COMPRADOR"), {{QStringLiteral("EMPRESA"), empresa}, {QStringLiteral("COMPRADOR"), 1}},
                     {{QStringLiteral("NOME"), QStringLiteral("COMPRADOR")},
                      {QStringLiteral("LIMITE"), QVariant::fromValue(Decimal())}});
    // the NF-e numbering: model 55 (the model register's code of "55"),
    // series 1, the first number
    InserirSeAusente(c, QStringLiteral("SERIE"), {{QStringLiteral("SERIE"), QStringLiteral("1")}},
                     {{QStringLiteral("DESCRICAO"), QStringLiteral("SÉRIE 1")}});
    // The key is the company alone, so a company that already has a row keeps its current number
    // and is not sent back to 1. The model code is looked up, since the register's code need not
    // be 55; the MODELO table must be loaded first, or 0 is stored.
    InserirSeAusente(c, QStringLiteral("NF"), {{QStringLiteral("EMPRESA"), empresa}},
                     {{QStringLiteral("MODELO"), codigoDoModelo(c, QStringLiteral("55"))},
                      {QStringLiteral("SERIE"), QStringLiteral("1")},
                      {QStringLiteral("NUMERO"), 1}});
    // the NFC-e numbering of the counter sale: model 65, series 1, the first number
    InserirSeAusente(c, QStringLiteral("NFCE"), {{QStringLiteral("EMPRESA"), empresa}},
                     {{QStringLiteral("MODELO"), codigoDoModelo(c, QStringLiteral("65"))},
                      {QStringLiteral("SERIE"), 1},
                      {QStringLiteral("NUMERO"), 1},
                      {QStringLiteral("USUARIO"), QStringLiteral("Instalação")},
                      {QStringLiteral("TERMINAL"), QStringLiteral("Instalação")},
                      {QStringLiteral("DATA"), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))},
                      {QStringLiteral("HORA"), QTime::currentTime().toString(QStringLiteral("HH:mm:ss"))}});
    // a sale and a purchase inside the state, each with the tax set of the
    // default tax group: ICMS, PIS, COFINS and IPI without amounts, named
    // for the accountant to review before the first real invoice
    const struct {
        // The operation digit and the first digit of the CFOP go together: "5" with 5102 for the
        // sale, "1" with 1102 for the purchase. A row added here needs both to agree.
        int transacao;
        const char *descricao, *tipo, *operacao;
        int cfop, cstPisCofins, cstIpi;
    } kTransacoes[] = {{1, "VENDA DE MERCADORIA", "S", "5", 5102, 49, 53},
                       {2, "COMPRA DE MERCADORIA", "E", "1", 1102, 98, 3}};
    // Read once for both transactions. The company's city must already be stored, which is why
    // PrepararBancoNovo updates EMPRESA before calling this function.
    const QString uf = estadoDaEmpresa(c, empresa);
    for (const auto &t : kTransacoes) {
        // The result is true when this call inserted the row. A transaction that was already there
        // may have been set up by the user, so it gets no tax set. It also means that a run
        // without a known state creates the transactions alone, and a later run does not add their
        // sets.
        const bool criada = InserirSeAusente(
            c, QStringLiteral("TRANSACAO"), {{QStringLiteral("EMPRESA"), empresa}, {QStringLiteral("TRANSACAO"), t.transacao}},
            {{QStringLiteral("DESCRICAO"), QString::fromUtf8(t.descricao)},
             {QStringLiteral("TIPO"), QString::fromLatin1(t.tipo)},
             {QStringLiteral("TIPO_OPERACAO"), QString::fromLatin1(t.operacao)},
             {QStringLiteral("ESTOQUE"), nao},
             {QStringLiteral("ESTOQUE_MOVIMENTO"), sim},
             {QStringLiteral("VALIDAR_ESTOQUE"), nao},
             {QStringLiteral("CONTABILIZAR"), nao},
             {QStringLiteral("ATIVA"), sim},
             {QStringLiteral("SFV"), nao},
             {QStringLiteral("USUARIO"), QStringLiteral("Instalação")},
             {QStringLiteral("DATA"), hoje}});
        // a set only beside a transaction the first run made, in a known state
        if (!criada || uf.isEmpty())
            continue;
        // Origin and destination are the same state, so for a company in SP the set covers SP to
        // SP and no sale to another state. ALIQUOTA holds the code of a rate row, not a
        // percentage. The IBS/CBS codes are text because their leading zeros are part of them: as
        // a number, "000001" would become 1.
        InserirSeAusente(c, QStringLiteral("CONJUNTO_TRIBUTACAO"),
                         {{QStringLiteral("EMPRESA"), empresa}, {QStringLiteral("TRANSACAO"), t.transacao},
                          {QStringLiteral("GRUPO"), 1}, {QStringLiteral("CONJUNTO"), 1}},
                         {{QStringLiteral("UF_ORIGEM"), uf},
                          {QStringLiteral("UF_DESTINO"), uf},
                          {QStringLiteral("CFOP"), t.cfop},
                          {QStringLiteral("ALIQUOTA"), kAliquotaOutros},
                          {QStringLiteral("CST_ICMS"), 90},
                          {QStringLiteral("DESCRICAO"), QStringLiteral("PADRÃO DA INSTALAÇÃO - REVISAR COM A CONTABILIDADE")},
                          {QStringLiteral("BC_ICMS"), QVariant::fromValue(Decimal(100))},
                          {QStringLiteral("CST_PIS"), t.cstPisCofins},
                          {QStringLiteral("ALIQUOTA_PIS"), QVariant::fromValue(Decimal())},
                          {QStringLiteral("CST_COFINS"), t.cstPisCofins},
                          {QStringLiteral("ALIQUOTA_COFINS"), QVariant::fromValue(Decimal())},
                          {QStringLiteral("CST_IPI"), t.cstIpi},
                          {QStringLiteral("ALIQUOTA_IPI"), QVariant::fromValue(Decimal())},
                          // full taxation, the plain class of the official table
                          {QStringLiteral("CST_IBSCBS"), QStringLiteral("000")},
                          {QStringLiteral("CCLASSTRIB"), QStringLiteral("000001")},
                          {QStringLiteral("MENSAGEM"), 0},
                          {QStringLiteral("USUARIO"), QStringLiteral("Instalação")},
                          {QStringLiteral("DATA"), hoje}});
    }
    // Both calls come after the inserts, because the cash account created above has no chart
    // account yet and gets one here. The chart of accounts must already be loaded for the company.
    ApontarContasDaEmpresa(c, empresa);
    ApontarContasMovimento(c, empresa);
}

// Links the company's movement accounts to the chart: those with BANCO "N" or NULL to account 3.1,
// those with "S" to 3.2. The default cash account, inserted with "N", thus gets the code of 3.1.
void ApontarContasMovimento(Connection &c, int empresa)
{
    // NOT EXISTS selects links that are NULL as well as those naming a deleted account, since a
    // comparison with NULL never matches; a link to an existing account is left alone. MIN keeps
    // the subquery to one value if the number occurs twice, and gives NULL when the chart lacks
    // the account.
    for (const auto &[banco, conta] : {std::pair{"N", "3.1"}, std::pair{"S", "3.2"}})
        executar(c,
                 QStringLiteral("UPDATE CONTA_CORRENTE M SET M.PLANO_CONTAS = (SELECT MIN(P.CODIGO) FROM PLANO_CONTAS P "
                                "WHERE P.EMPRESA = M.EMPRESA AND TRIM(P.CONTA) = :CONTA) "
                                "WHERE M.EMPRESA = :EMPRESA AND COALESCE(M.BANCO, 'N') = :BANCO AND NOT EXISTS "
                                "(SELECT 1 FROM PLANO_CONTAS Q WHERE Q.EMPRESA = M.EMPRESA AND Q.CODIGO = M.PLANO_CONTAS)"),
                 {{QStringLiteral("CONTA"), QString::fromLatin1(conta)},
                  {QStringLiteral("EMPRESA"), empresa},
                  {QStringLiteral("BANCO"), QString::fromLatin1(banco)}});
}

void ApontarContasDaEmpresa(Connection &c, int empresa)
{
    // each parameter to the shipped chart's account (by its number), where
    // the company names none that exists
    static const struct {
        // The column of EMPRESA and the account number in the chart. The number is what users
        // read, such as "2.3.6"; what gets stored is the CODIGO of the row bearing it. Several
        // columns may share one account, as PLANO_RECEBER and PLANO_BAIXA_RECEBER do with "1.1".
        const char *coluna, *conta;
    } kContas[] = {
        {"PLANO_RECEBER", "1.1"},          {"PLANO_BAIXA_RECEBER", "1.1"}, {"PLANO_JURO_RECEBER", "1.3"},
        {"PLANO_DESCONTO_RECEBER", "2.3.6"}, {"PLANO_FRETE_RECEBER", "1.2"}, {"PLANO_PAGAR", "2.3.2"},
        {"PLANO_BAIXA_PAGAR", "2.3.2"},    {"PLANO_JURO_PAGAR", "2.3.4"},  {"PLANO_DESCONTO_PAGAR", "1.4"},
        {"PLANO_FRETE_PAGAR", "2.2.6"},    {"PLANO_TARIFA_RECEBER", "2.3.3"},
    };
    // One UPDATE per column, so each link is judged alone: a company that has chosen a valid
    // PLANO_PAGAR keeps it while its missing links are filled.
    for (const auto &k : kContas) {
        // the column's name comes from the table above, never from outside
        const QString coluna = QString::fromLatin1(k.coluna);
        // A column name cannot be a bound parameter, so it is put into the text; arg() replaces
        // both occurrences of %1. The first pass sets PLANO_RECEBER to the CODIGO of account "1.1"
        // of the same company, unless it already names an existing row.
        executar(c,
                 QStringLiteral("UPDATE EMPRESA E SET E.%1 = (SELECT MIN(P.CODIGO) FROM PLANO_CONTAS P "
                                "WHERE P.EMPRESA = E.EMPRESA AND TRIM(P.CONTA) = :CONTA) "
                                "WHERE E.EMPRESA = :EMPRESA AND NOT EXISTS (SELECT 1 FROM PLANO_CONTAS Q "
                                "WHERE Q.EMPRESA = E.EMPRESA AND Q.CODIGO = E.%1)")
                     .arg(coluna),
                 {{QStringLiteral("CONTA"), QString::fromLatin1(k.conta)}, {QStringLiteral("EMPRESA"), empresa}});
    }
}

// Works on company 1 throughout. Without company data the default rows are still created, but the
// name, CNPJ and city stay as they are.
void PrepararBancoNovo(Connection &c, const std::optional<EmpresaInicial> &empresa)
{
    // Comes first because the steps below read what it loads, and runs before the transaction
    // opens, so its rows are not part of that unit.
    CarregadorReferencias(c).CarregarTudo(1);
    // An exception below leaves the function before commit() is reached, so the company's data and
    // its default rows are confirmed together or not at all.
    TransactionScope tx(c);
    int cidade = 0;
    if (empresa) {
        // The city row must exist before the company is updated, as its code goes into
        // EMPRESA.CIDADE.
        cidade = cidadeDoMunicipio(c, empresa->cidade);
        const QString nome = empresa->nome.trimmed();
        // This updates the existing row of company 1 and creates none; without that row it would
        // change nothing and raise no error. The CNPJ is normalized and then formatted, so the
        // stored form does not depend on the punctuation typed.
        executar(c,
                 QStringLiteral("UPDATE EMPRESA SET RAZAO = :NOME, FANTASIA = :NOME, CNPJ = :CNPJ, CIDADE = :CIDADE, "
                                "NOME_CIDADE = :NOME_CIDADE WHERE EMPRESA = 1"),
                 {{QStringLiteral("NOME"), nome},
                  {QStringLiteral("CNPJ"), FormatarCNPJ(NormalizarCNPJ(empresa->cnpj))},
                  {QStringLiteral("CIDADE"), cidade},
                  {QStringLiteral("NOME_CIDADE"), empresa->cidade.nome}});
        // CONFIG keeps its own copy of the name, so both tables are written in the same
        // transaction.
        executar(c, QStringLiteral("UPDATE CONFIG SET NOME = :NOME, FANTASIA = :NOME WHERE CODIGO = 1"),
                 {{QStringLiteral("NOME"), nome}});
    }
    // Each column is replaced when it is 0 and otherwise written back unchanged, so a real code
    // survives. NULL is kept too, because NULL = 0 is not true and the ELSE branch applies. This
    // runs with or without company data.
    executar(c,
             QStringLiteral("UPDATE EMPRESA SET CNAE = CASE WHEN CNAE = 0 THEN :CNAE ELSE CNAE END, "
                            "NATUREZA_JURIDICA = CASE WHEN NATUREZA_JURIDICA = 0 THEN :NATUREZA ELSE NATUREZA_JURIDICA END "
                            "WHERE EMPRESA = 1"),
             {{QStringLiteral("CNAE"), kCnaePadrao}, {QStringLiteral("NATUREZA"), kNaturezaPadrao}});
    // Runs after the company update because the state for the tax sets is read through the city
    // just stored. With no company data, cidade is still 0.
    InserirRegistrosPadrao(c, 1, cidade);
    tx.commit();
}

} // namespace referencias
