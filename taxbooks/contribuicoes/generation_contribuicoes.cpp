/*
 * Reads one company's sales of a period from the database, adds them up and writes the EFD
 * Contribuições text file from the sums. AbrirTabelaEFD does the reading: it checks the company,
 * keeps the rows of units, products and accounts, and fills somas_ item by item. Gerar runs no
 * query of its own; it writes the blocks in layout order from that memory, so AbrirTabelaEFD must
 * run first, and again once the data change. The blocks share somas_ and contaReceita_, so the
 * sales amounts of F, M and 1 come from one pass over the items.
 */
#include "taxbooks/contribuicoes/generation_contribuicoes.h"

#include "taxbooks/contribuicoes/efd_contribuicoes.h"
#include "taxbooks/contribuicoes/efd_contribuicoes_records.h"

#include "core/data/connection.h"
#include "core/data/query.h"

#include <QRegularExpression>

#include <stdexcept>

namespace EFDContribuicoes {

namespace {

// the documents of blocks F and M
const char kSituacoesReceita[] = "0, 1, 6, 7, 8";
// COD_SIT of register 1900: regular, cancelled, other
bool situacaoConsolidacao(int s) { return s == 0 || s == 2 || s == 99; }
// The same list as kSituacoesReceita, which serves the SQL; the two must change together.
// Situation 0 passes this test and the one above, so such a document counts in blocks F and M and
// in 1900, while 2 and 99 count in 1900 alone.
bool situacaoReceita(int s) { return s == 0 || s == 1 || s == 6 || s == 7 || s == 8; }

// These readers turn a database null into an empty text or a zero, so the sums and the record
// fields below need no null test. Where null must differ from zero, the caller tests it first.
QString texto(const QVariant &v) { return dbvalue::isNull(v) ? QString() : dbvalue::toString(v); }
Decimal decimal(const QVariant &v) { return dbvalue::isNull(v) ? Decimal() : dbvalue::toDecimal(v); }
int inteiro(const QVariant &v) { return dbvalue::isNull(v) ? 0 : int(dbvalue::toInt(v)); }
// The width is a minimum: 5 in width 2 gives "05", 123 stays "123", and null gives "00".
QString zeros(const QVariant &v, int largura)
{
    return QStringLiteral("%1").arg(inteiro(v), largura, 10, QLatin1Char('0'));
}

// The parameters are bound by name, so one value serves each place where the SQL repeats it. A
// query that names :DE or :ATE must be given both dates, since they are bound together and only
// when `de` is valid.
std::vector<Row> abrir(Connection &c, const QString &sql, int empresa, const QDate &de = {}, const QDate &ate = {})
{
    Query q(&c);
    q.setSQL(sql);
    q.setParam(QStringLiteral("EMPRESA"), empresa);
    if (de.isValid()) {
        q.setParam(QStringLiteral("DE"), de);
        q.setParam(QStringLiteral("ATE"), ate);
    }
    q.Open();
    // The rows are moved out of the query, which ends with this function.
    return q.takeRows();
}

const Decimal &umCentesimo()
{
    static const Decimal d = Decimal::fromScaled(1, 2);
    return d;
}

// the units (0190) and the products (0200) of the month: those of the
// outbound invoices of the models the file lists, of the fuel closings and
// of the inventory of the period's last day with stock; the units also of
// the inbound invoices entered in the month, so that every unit a 0200
// line names has its 0190 line
const char kProdutosDoMes[] =
    "SELECT I.PRODUTO FROM NF_SAIDA S JOIN NF_SAIDA_ITEM I ON I.EMPRESA = S.EMPRESA AND I.NUMERO = S.NUMERO "
    "JOIN MODELO O ON O.CODIGO = S.MODELO "
    "WHERE S.EMPRESA = :EMPRESA AND S.EMISSAO BETWEEN :DE AND :ATE AND COALESCE(S.CUPOM, 0) = 0 "
    "AND O.MODELO IN ('01', '02', '2D', '55') AND S.SITUACAO_DOCUMENTO IN (0, 1, 6, 7, 8) "
    "UNION SELECT V.PRODUTO FROM VENDA_COMBUSTIVEL_FECHAMENTO F JOIN VENDA_COMBUSTIVEL_PRODUTO V "
    "ON V.EMPRESA = F.EMPRESA AND V.NUMERO = F.NUMERO WHERE F.EMPRESA = :EMPRESA AND F.DATA BETWEEN :DE AND :ATE "
    "UNION SELECT N.PRODUTO FROM INVENTARIO N WHERE N.EMPRESA = :EMPRESA AND N.DATA = :ATE AND N.ESTOQUE > 0";

} // namespace

// The result is returned with `encontrada` false when the company has no row, and it is the caller
// that decides whether this is an error.
EmpresaContribuicoes LerEmpresaContribuicoes(Connection &c, int empresa)
{
    // The columns are read by position below, so a column added or moved here shifts the indexes
    // of r[]. The LEFT JOINs keep the company's row when its city or accountant is absent, and the
    // state of the city goes before the one typed on the company.
    const std::vector<Row> rows = abrir(
        c,
        QStringLiteral(
            "SELECT E.EMPRESA, E.RAZAO, E.CNPJ, E.INSCRICAO, E.INSCRICAO_MUNICIPAL, E.SUFRAMA, COALESCE(C.UF, E.UF), "
            "M.IBGE, T.CONTADOR, T.NOME, T.CPF, T.CRC, T.CNPJ, T.CEP, T.ENDERECO, T.ENDERECO_NUMERO, T.BAIRRO, "
            "T.DDD_FONE, T.FONE, T.FAX, T.EMAIL, MT.IBGE FROM EMPRESA E "
            "LEFT JOIN CIDADE C ON C.CIDADE = E.CIDADE LEFT JOIN MUNICIPIO M ON M.CODIGO = C.CODIGO_MUNICIPIO "
            "LEFT JOIN CONTADOR T ON T.CONTADOR = E.CONTADOR LEFT JOIN CIDADE CT ON CT.CIDADE = T.MUNICIPIO "
            "LEFT JOIN MUNICIPIO MT ON MT.CODIGO = CT.CODIGO_MUNICIPIO WHERE E.EMPRESA = :EMPRESA"),
        empresa);
    EmpresaContribuicoes e;
    if (rows.empty())
        return e;
    const Row &r = rows.front();
    e.encontrada = true;
    e.empresa = inteiro(r[0]);
    e.razao = texto(r[1]);
    e.cnpj = texto(r[2]);
    e.ie = texto(r[3]);
    e.im = texto(r[4]);
    e.suframa = texto(r[5]);
    e.uf = texto(r[6]);
    e.codigoMunicipio = texto(r[7]);
    // Tests the key on the joined side, so it is false both for a company with no accountant code
    // and for a code that matches no CONTADOR row.
    e.temContador = !dbvalue::isNull(r[8]);
    e.contadorNome = texto(r[9]);
    e.contadorCpf = texto(r[10]);
    e.contadorCrc = texto(r[11]);
    e.contadorCnpj = texto(r[12]);
    e.contadorCep = texto(r[13]);
    e.contadorEndereco = texto(r[14]);
    e.contadorNumero = texto(r[15]);
    e.contadorBairro = texto(r[16]);
    const QString ddd = texto(r[17]).trimmed();
    const QString fone = texto(r[18]).trimmed(), fax = texto(r[19]).trimmed();
    // The area code is put in front only when there is a number; otherwise a missing phone would
    // come out as a bare area code. The fax follows the same rule with the same area code.
    e.contadorFone = fone.isEmpty() ? QString() : ddd + fone;
    e.contadorFax = fax.isEmpty() ? QString() : ddd + fax;
    e.contadorEmail = texto(r[20]);
    e.contadorMunicipio = texto(r[21]);
    return e;
}

// The query rows that must last from AbrirTabelaEFD until Gerar writes registers 0190, 0200 and
// 0500.
struct GeracaoContribuicoes::Dados {
    std::vector<Row> medidas, produtos, plano;
};

// One object per register, set and written again for each of its lines. They are all built on the
// same TSped, so its version must be set before this is constructed and it must live longer than
// they do.
struct GeracaoContribuicoes::Registros {
    explicit Registros(TSped &s)
        : r0000(s), r0100(s), r0110(s), r0140(s), r0190(s), r0200(s), r0500(s), f010(s), f500(s), f525(s), f550(s),
          f700(s), m200(s), m205(s), m210(s), m400(s), m410(s), m600(s), m605(s), m610(s), m800(s), m810(s), r1900(s)
    {
    }
    TRegistro0000 r0000;
    TRegistro0100 r0100;
    TRegistro0110 r0110;
    TRegistro0140 r0140;
    TRegistro0190 r0190;
    TRegistro0200 r0200;
    TRegistro0500 r0500;
    TRegistroF010 f010;
    TRegistroF500 f500;
    TRegistroF525 f525;
    TRegistroF550 f550;
    TRegistroF700 f700;
    TRegistroM200 m200;
    TRegistroM205 m205;
    TRegistroM210 m210;
    TRegistroM400 m400;
    TRegistroM410 m410;
    TRegistroM600 m600;
    TRegistroM605 m605;
    TRegistroM610 m610;
    TRegistroM800 m800;
    TRegistroM810 m810;
    TRegistro1900 r1900;
};

GeracaoContribuicoes::GeracaoContribuicoes(Connection &c, OpcoesContribuicoes opcoes)
    : c_(c), o_(std::move(opcoes)), dados_(std::make_unique<Dados>())
{
}

// Defined here because the unique_ptr members need the complete Dados and Registros to destroy
// them.
GeracaoContribuicoes::~GeracaoContribuicoes() = default;

// Throws std::invalid_argument before reading any movement if the company or its accountant is
// missing. Calling it again replaces the rows and the sums of the earlier call.
void GeracaoContribuicoes::AbrirTabelaEFD()
{
    empresa_ = LerEmpresaContribuicoes(c_, o_.empresa);
    if (!empresa_.encontrada)
        throw std::invalid_argument("Empresa não cadastrada !!!");
    // Register 0100 is written in every file from the accountant's data, so the reading stops here
    // without one.
    if (!empresa_.temContador)
        throw std::invalid_argument("Atenção: Empresa sem contador cadastrado !!!\n"
                                    "Informe o contador no cadastro da empresa antes de gerar o arquivo.");
    const QString produtosDoMes = QString::fromLatin1(kProdutosDoMes);
    // The UNION inside the list removes repeats, so a product that was sold and is also in the
    // inventory comes once. The JOIN to MEDIDA drops a product whose unit is not registered, as
    // its 0200 line would name a unit without a 0190 line.
    dados_->produtos = abrir(c_,
                             QStringLiteral("SELECT P.PRODUTO, P.DESCRICAO, P.MEDIDA, P.CODIGOBARRAS, P.GENERO, "
                                            "P.TIPO_PRODUTO, P.CODIGO_NCM FROM (") +
                                 produtosDoMes +
                                 QStringLiteral(") U JOIN PRODUTO P ON P.EMPRESA = :EMPRESA AND P.PRODUTO = U.PRODUTO "
                                                "JOIN MEDIDA D ON D.MEDIDA = P.MEDIDA ORDER BY P.PRODUTO"),
                             o_.empresa, o_.inicio, o_.fim);
    // Starts from the same product list as 0200 and adds the inbound invoices. Testing with IN,
    // instead of joining, keeps a unit used by many products from being repeated.
    dados_->medidas = abrir(
        c_,
        QStringLiteral("SELECT D.MEDIDA, D.DESCRICAO FROM MEDIDA D WHERE D.MEDIDA IN (SELECT P.MEDIDA FROM (") +
            produtosDoMes +
            QStringLiteral(") U JOIN PRODUTO P ON P.EMPRESA = :EMPRESA AND P.PRODUTO = U.PRODUTO "
                           "UNION SELECT P.MEDIDA FROM NF_ENTRADA N JOIN NF_ENTRADA_ITEM I ON I.EMPRESA = N.EMPRESA "
                           "AND I.NUMERO = N.NUMERO JOIN MODELO O ON O.CODIGO = N.MODELO JOIN PRODUTO P ON "
                           "P.EMPRESA = I.EMPRESA AND P.PRODUTO = I.PRODUTO WHERE N.EMPRESA = :EMPRESA AND N.ENTRADA "
                           "BETWEEN :DE AND :ATE AND N.SITUACAO_DOCUMENTO IN (0, 1, 6, 7, 8) AND O.MODELO IN "
                           "('01', '02', '1B', '04', '55', '06', '28', '29')) ORDER BY D.MEDIDA"),
        o_.empresa, o_.inicio, o_.fim);
    // The order by CONTA matters beyond the file: ContaDeReceita takes the first account that
    // fits. No dates are passed because the SQL has no period.
    dados_->plano = abrir(c_,
                          QStringLiteral("SELECT ABERTURA, CONTA, LANCTO, DESCRICAO, NIVEL, GRUPO, CONTA_REFERENCIAL "
                                         "FROM PLANO_CONTAS WHERE EMPRESA = :EMPRESA AND ATIVA = 'S' ORDER BY CONTA"),
                          o_.empresa);
    contaReceita_ = ContaDeReceita(dados_->plano);
    // The sums are only ever added to while items are read, so they must start from zero or a
    // second call would double them.
    somas_ = SomasContribuicoes();
    lerItens();
    lerDeducao();
}

// A single pass fills the sums of all blocks. The SQL accepts the situations of both tests, 0, 1,
// 2, 6, 7, 8 and 99; a situation added to either test must be added to the query too, or its rows
// never arrive here.
void GeracaoContribuicoes::lerItens()
{
    const std::vector<Row> rows = abrir(
        c_,
        QStringLiteral(
            "SELECT S.NUMERO, S.NF, S.SERIE, S.SITUACAO_DOCUMENTO, O.MODELO, I.CFOP, I.CST_PIS, I.CST_COFINS, "
            "I.ALIQUOTA_PIS, I.ALIQUOTA_COFINS, I.BASE_CALCULO_PIS, I.BASE_CALCULO_COFINS, I.VALOR, I.DESCONTO, "
            "I.QTD, I.PRODUTO, I.GRUPO_RFB, C.CLIENTE, C.PESSOA, C.CNPJ, C.CPF "
            "FROM NF_SAIDA S JOIN NF_SAIDA_ITEM I ON I.EMPRESA = S.EMPRESA AND I.NUMERO = S.NUMERO "
            "LEFT JOIN MODELO O ON O.CODIGO = S.MODELO LEFT JOIN CLIENTE C ON C.CLIENTE = S.CLIENTE "
            "WHERE S.EMPRESA = :EMPRESA AND S.EMISSAO BETWEEN :DE AND :ATE AND S.CANCELADA = 'N' "
            "AND S.SITUACAO_DOCUMENTO IN (0, 1, 2, 6, 7, 8, 99)"),
        o_.empresa, o_.inicio, o_.fim);
    SomasContribuicoes &s = somas_;
    for (const Row &r : rows) {
        const int numero = inteiro(r[0]), nf = inteiro(r[1]), situacao = inteiro(r[3]);
        const QString modelo = texto(r[4]).trimmed();
        const int cfop = inteiro(r[5]), cstPis = inteiro(r[6]), cstCofins = inteiro(r[7]);
        const Decimal aliqPis = decimal(r[8]), aliqCofins = decimal(r[9]);
        const Decimal bcPis = decimal(r[10]), bcCofins = decimal(r[11]);
        // The discount is per unit, like the price: (10.00 - 0.50) x 3 = 28.50.
        const Decimal receita = (decimal(r[12]) - decimal(r[13])) * decimal(r[14]);
        // The customer comes through a LEFT JOIN, so a null here means an invoice with no matching
        // customer. Its revenue still enters blocks F and M, but not the detail by document nor
        // 1900.
        const bool comCliente = !dbvalue::isNull(r[17]);
        if (situacaoConsolidacao(situacao) && comCliente) {
            // Items with the same key fall on one 1900 line, and `notas` collects their invoice
            // numbers for QUANT_DOC. An invoice with items of two CFOPs is counted on both lines.
            auto &g = s.consolidacao[{modelo, texto(r[2]).trimmed(), situacao, cfop, cstPis, cstCofins}];
            g.receita += receita;
            g.notas.insert(numero);
        }
        if (!situacaoReceita(situacao))
            continue;
        const Decimal vlrPis = bcPis * aliqPis * umCentesimo(), vlrCofins = bcCofins * aliqCofins * umCentesimo();
        // The rates are part of the key, so the same CFOP and CST sold at two rates give two lines
        // and each line holds one rate. Indexing the map creates the entry the first time a key
        // appears.
        auto &f = s.consolidada[{modelo, cfop, cstPis, cstCofins, aliqPis, aliqCofins}];
        f.receita += receita;
        f.bcPis += bcPis;
        f.vlrPis += vlrPis;
        f.bcCofins += bcCofins;
        f.vlrCofins += vlrCofins;
        if (comCliente) {
            // `numero` is in the key, though not in the file, so that two invoices with the same
            // `nf` are kept apart. Two items of the same product and CSTs in one invoice are added
            // together.
            auto &d = s.detalhe[{nf, numero, inteiro(r[15]), cstPis, cstCofins}];
            d.receita += receita;
            // Any value other than "J", null included, takes the CPF.
            d.cnpjCpf = texto(r[18]).trimmed() == QLatin1String("J") ? texto(r[19]) : texto(r[20]);
        }
        s.debitoPis += vlrPis;
        s.debitoCofins += vlrCofins;
        // Sales at rate zero are gathered too; detalheContribuicao leaves them out when it writes.
        auto &p = s.detalhamentoPis[aliqPis];
        p.receita += receita;
        p.base += bcPis;
        p.debito += vlrPis;
        auto &c = s.detalhamentoCofins[aliqCofins];
        c.receita += receita;
        c.base += bcCofins;
        c.debito += vlrCofins;
        // A null group becomes -1, distinct from a stored 0. Both sort before the real groups and
        // are later written with an empty nature.
        const int grupo = dbvalue::isNull(r[16]) ? -1 : inteiro(r[16]);
        // The two maps are filled under the same condition, so each CST in one is also in the
        // other; receitaIsenta depends on this to walk them side by side. CST 1, for example,
        // enters neither.
        if (cstPis >= 4 && cstPis <= 9) {
            s.isentaPis[cstPis] += receita;
            s.grupoPis[{cstPis, grupo}] += receita;
        }
        if (cstCofins >= 4 && cstCofins <= 9) {
            s.isentaCofins[cstCofins] += receita;
            s.grupoCofins[{cstCofins, grupo}] += receita;
        }
    }
}

// Returns are summed from the invoice headers, apart from the item sums. With no returns in the
// period SUM still yields one row, of nulls, which `decimal` turns into zeros, and EFD_BLOCOF then
// writes no F700.
void GeracaoContribuicoes::lerDeducao()
{
    const std::vector<Row> rows =
        abrir(c_,
              QStringLiteral("SELECT SUM(TOTAL), SUM(PIS), SUM(COFINS) FROM NF_SAIDA WHERE EMPRESA = :EMPRESA AND "
                             "EMISSAO BETWEEN :DE AND :ATE AND DEVOLUCAO = 'S' AND CANCELADA = 'N' AND "
                             "SITUACAO_DOCUMENTO IN (%1)")
                  .arg(QLatin1String(kSituacoesReceita)),
              o_.empresa, o_.inicio, o_.fim);
    if (rows.empty())
        return;
    somas_.deducaoBase = decimal(rows.front()[0]);
    somas_.deducaoPis = decimal(rows.front()[1]);
    somas_.deducaoCofins = decimal(rows.front()[2]);
}

// Makes a new TSped and new records for each file, so nothing set for one file passes to the next.
void GeracaoContribuicoes::Gerar(const QString &caminho)
{
    // The old records go first because they were built on the TSped that the next line destroys.
    r_.reset();
    sped_ = std::make_unique<TSped>();
    // every record of the file is written in the version of the period
    sped_->definirVersao(VersaoDoPeriodo(o_.inicio));
    // Each record picks its table by the version of the TSped at this moment, so this has to come
    // after definirVersao.
    r_ = std::make_unique<Registros>(*sped_);
    sped_->Abertura(caminho);
    GerarEFD();
    // Block 9 closes the file with the count of its records, so it has to come after every other
    // block.
    sped_->FecharBloco9();
    sped_->Fechar();
}

// The order is that of the layout. Indicator "1" marks a block with no data, which still has its
// opening and closing lines; F and M take no indicator because they are opened with data, and
// block 1 works out its own.
void GeracaoContribuicoes::GerarEFD()
{
    EFD_BLOCO0();
    EFD_BLOCOA(QStringLiteral("1"));
    EFD_BLOCOC(QStringLiteral("1"));
    EFD_BLOCOD(QStringLiteral("1"));
    EFD_BLOCOF();
    EFD_BLOCOM();
    EFD_BLOCOP(QStringLiteral("1"));
    EFD_BLOCO1();
}

void GeracaoContribuicoes::EFD_BLOCO0()
{
    const EmpresaContribuicoes &e = empresa_;
    // The version is written with three digits: 6 becomes "006".
    r_->r0000.set("COD_VER", QString::number(sped_->versao()).rightJustified(3, QLatin1Char('0')))
        .set("TIPO_ESCRIT", o_.tipoEscrituracao)
        .set("IND_SIT_ESP", o_.situacaoEspecial)
        .set("NUM_REC_ANTERIOR", QString())
        .set("DT_INI", o_.inicio)
        .set("DT_FIN", o_.fim)
        .set("NOME", e.razao)
        .set("CNPJ", e.cnpj)
        .set("UF", e.uf)
        .set("COD_MUN", e.codigoMunicipio)
        .set("SUFRAMA", e.suframa)
        .set("IND_NAT_PJ", o_.naturezaJuridica)
        .set("IND_ATIV", o_.tipoAtividade)
        .Gravar();
    // Register 0000 opens the file and stands before the opener of block 0, so it is written above
    // this call.
    sped_->AberturaBloco0(QStringLiteral("0"));
    r_->r0100.set("NOME", e.contadorNome)
        .set("CPF", e.contadorCpf)
        .set("CRC", e.contadorCrc)
        .set("CNPJ", e.contadorCnpj)
        .set("CEP", e.contadorCep)
        .set("END", e.contadorEndereco)
        .set("NUM", e.contadorNumero)
        .set("COMPL", QString())
        .set("BAIRRO", e.contadorBairro)
        .set("FONE", e.contadorFone)
        .set("FAX", e.contadorFax)
        .set("EMAIL", e.contadorEmail)
        .set("COD_MUN", e.contadorMunicipio)
        .Gravar();
    r_->r0110.set("COD_INC_TRIB", o_.incidencia)
        .set("IND_APRO_CRED", o_.metodo)
        .set("COD_TIPO_CONT", o_.tipoContribuicao)
        .set("IND_REG_CUM", o_.regimeApuracao)
        .Gravar();
    r_->r0140.set("COD_EST", QString::number(e.empresa))
        .set("NOME", e.razao)
        .set("CNPJ", e.cnpj)
        .set("UF", e.uf)
        .set("IE", e.ie)
        .set("COD_MUN", e.codigoMunicipio)
        .set("IM", e.im)
        .set("SUFRAMA", e.suframa)
        .Gravar();
    // The units come before the products that name them.
    GerarRegistro0190();
    GerarRegistro0200();
    GerarPlanoContas();
    sped_->FecharBloco0();
}

void GeracaoContribuicoes::GerarRegistro0190()
{
    for (const Row &r : dados_->medidas)
        r_->r0190.set("UNID", texto(r[0])).set("DESCR", texto(r[1])).Gravar();
}

// The indexes follow the SELECT of AbrirTabelaEFD, where the unit is column 2 and the bar code
// column 3. A null type or genre comes out as "00".
void GeracaoContribuicoes::GerarRegistro0200()
{
    for (const Row &r : dados_->produtos)
        r_->r0200.set("COD_ITEM", texto(r[0]))
            .set("DESCR_ITEM", texto(r[1]))
            .set("COD_BARRA", texto(r[3]))
            .set("COD_ANT_ITEM", QString())
            .set("UNID_INV", texto(r[2]))
            .set("TIPO_ITEM", zeros(r[5], 2))
            .set("COD_NCM", texto(r[6]).trimmed())
            .set("EX_IPI", QString())
            .set("COD_GEN", zeros(r[4], 2))
            .set("COD_LST", QString())
            .set("ALIQ_ICMS", Decimal())
            .Gravar();
}

// Returns the first account that takes entries (LANCTO "S"), starts with 3 and has RECEITA or
// VENDA anywhere in its name, in either case. If 3.1 is "N" and 3.1.01 is "S" and named "Vendas",
// the result is 3.1.01. With no match the result is empty, and the lines are written with an empty
// COD_CTA.
QString ContaDeReceita(const std::vector<Row> &plano)
{
    for (const Row &r : plano) {
        const QString conta = texto(r[1]).trimmed(), nome = texto(r[3]).toUpper();
        if (texto(r[2]).trimmed() == QLatin1String("S") && conta.startsWith(QLatin1Char('3')) &&
            (nome.contains(QLatin1String("RECEITA")) || nome.contains(QLatin1String("VENDA"))))
            return conta;
    }
    return {};
}

QString NaturezaDaConta(const QString &grupo, const QString &conta)
{
    const QString g = grupo.trimmed();
    // The length is tested first because `contains` looks for a substring: an empty group or "12"
    // would pass without it. Group "4" gives "04".
    if (g.size() == 1 && QStringLiteral("123459").contains(g))
        return QLatin1Char('0') + g;
    // Without a usable group the first digit of the account decides, so "3.1.01" gives "04". An
    // empty account leaves a null QChar, which matches no digit and falls to "09".
    const QChar primeiro = conta.trimmed().isEmpty() ? QChar() : conta.trimmed().front();
    if (primeiro == QLatin1Char('1'))
        return QStringLiteral("01");
    if (primeiro == QLatin1Char('2'))
        return QStringLiteral("02");
    if (primeiro >= QLatin1Char('3') && primeiro <= QLatin1Char('8'))
        return QStringLiteral("04");
    return QStringLiteral("09");
}

// 0500: the accounts the file names, each by the code it is named with;
// an account opened after the period (the chart installed later) is dated
// the period's first day
void GeracaoContribuicoes::GerarPlanoContas()
{
    const SomasContribuicoes &s = somas_;
    // True when some line naming the revenue account will be written. A file without such lines
    // gets no 0500.
    const bool nomeada = !s.consolidada.empty() || !s.detalhe.empty() || !s.isentaPis.empty() ||
                         !s.isentaCofins.empty() || !s.consolidacao.empty();
    for (const Row &r : dados_->plano) {
        const QString conta = texto(r[1]).trimmed();
        // Of the whole chart only the revenue account passes, since it is the one the other
        // registers name.
        if (!nomeada || contaReceita_.isEmpty() || conta != contaReceita_)
            continue;
        const QDate abertura = dbvalue::isNull(r[0]) ? QDate() : dbvalue::toDate(r[0]);
        // When the level is not filled in, it is taken from the dots of the code: "3.1.01" has two
        // dots, so level 3.
        const QString nivel = texto(r[4]).trimmed();
        // An account with no opening date is also given the first day of the period.
        r_->r0500.set("DT_ALT", !abertura.isValid() || abertura > o_.fim ? o_.inicio : abertura)
            .set("COD_NAT_CC", NaturezaDaConta(texto(r[5]), conta))
            .set("IND_CTA", texto(r[2]).trimmed() == QLatin1String("N") ? "S" : "A")
            .set("NIVEL", nivel.isEmpty() ? QString::number(conta.count(QLatin1Char('.')) + 1) : nivel)
            .set("COD_CTA", conta)
            .set("NOME_CTA", texto(r[3]))
            .set("COD_CTA_REF", texto(r[6]).trimmed())
            .set("CNPJ_EST", QString())
            .Gravar();
    }
}

// A, C, D and P: the block's opener with the indicator, then its closer
void GeracaoContribuicoes::blocoSemDados(void (TSped::*abertura)(const QString &), void (TSped::*fechamento)(),
                                         const QString &indicador)
{
    (sped_.get()->*abertura)(indicador);
    (sped_.get()->*fechamento)();
}

// The opener and the closer are passed as member pointers and must belong to the same block.
void GeracaoContribuicoes::EFD_BLOCOA(const QString &i) { blocoSemDados(&TSped::AberturaBlocoA, &TSped::FecharBlocoA, i); }
void GeracaoContribuicoes::EFD_BLOCOC(const QString &i) { blocoSemDados(&TSped::AberturaBlocoC, &TSped::FecharBlocoC, i); }
void GeracaoContribuicoes::EFD_BLOCOD(const QString &i) { blocoSemDados(&TSped::AberturaBlocoD, &TSped::FecharBlocoD, i); }
void GeracaoContribuicoes::EFD_BLOCOP(const QString &i) { blocoSemDados(&TSped::AberturaBlocoP, &TSped::FecharBlocoP, i); }

// Writes the sales by CFOP, CST and rate, in the register that fits the regime, then the detail by
// document for the cash regime and the returns.
void GeracaoContribuicoes::EFD_BLOCOF()
{
    // The totals restart here so that a second Gerar does not add to those of the first.
    totalPis_ = Decimal();
    totalCofins_ = Decimal();
    sped_->AberturaBlocoF(QStringLiteral("0"));
    r_->f010.set("CNPJ", empresa_.cnpj).Gravar();
    const bool caixa = o_.regimeApuracao.startsWith(QLatin1Char('1'));
    // F500 and F550 share only their base class, so one side is cast to it to give the conditional
    // a common type.
    Sped::Registro &consolidado = caixa ? static_cast<Sped::Registro &>(r_->f500) : r_->f550;
    // The first field has a different name in each register, and the name must go with the record
    // chosen above.
    const char *campoReceita = caixa ? "VL_REC_CAIXA" : "VL_REC_COMP";
    for (const auto &[k, v] : somas_.consolidada) {
        const auto &[modelo, cfop, cstPis, cstCofins, aliqPis, aliqCofins] = k;
        consolidado.set(campoReceita, v.receita)
            .set("CST_PIS", cstPis)
            .set("VL_DESC_PIS", Decimal())
            .set("VL_BC_PIS", v.bcPis)
            .set("ALIQ_PIS", aliqPis)
            .set("VL_PIS", v.vlrPis)
            .set("CST_COFINS", cstCofins)
            .set("VL_DESC_COFINS", Decimal())
            .set("VL_BC_COFINS", v.bcCofins)
            .set("ALIQ_COFINS", aliqCofins)
            .set("VL_COFINS", v.vlrCofins)
            .set("COD_MOD", modelo)
            .set("CFOP", cfop)
            .set("COD_CTA", contaReceita_)
            .set("INFO_COMPL", QString())
            .Gravar();
        totalPis_ += v.vlrPis;
        totalCofins_ += v.vlrCofins;
    }
    // F525 details the cash receipts of F500, so it has no place when F550 was written.
    if (caixa) {
        for (const auto &[k, v] : somas_.detalhe) {
            const auto &[nf, numero, produto, cstPis, cstCofins] = k;
            r_->f525.set("VL_REC", v.receita)
                .set("IND_REC", "5")
                .set("CNPJ_CPF", v.cnpjCpf)
                .set("NUM_DOC", QString::number(nf))
                .set("COD_ITEM", QString::number(produto))
                .set("VL_REC_DET", v.receita)
                .set("CST_PIS", cstPis)
                .set("CST_COFINS", cstCofins)
                .set("INFO_COMPL", QString())
                .set("COD_CTA", contaReceita_)
                .Gravar();
        }
    }
    // `memo` is optional and must be tested, as calling an empty std::function throws. The totals
    // come from the same item values as the debits of block M, so the two can be compared.
    if (memo) {
        memo(QStringLiteral("TOTAL PIS:") + RegistroDelimitado::FormatarDecimal(totalPis_, 2));
        memo(QStringLiteral("TOTAL COFINS:") + RegistroDelimitado::FormatarDecimal(totalCofins_, 2));
    }
    QString cnpj = empresa_.cnpj;
    // F700 declares its CNPJ as plain text, so the punctuation is removed here.
    cnpj.remove(QRegularExpression(QStringLiteral("[^0-9]")));
    // a deduction line only for a month with deductions (returns)
    if (somas_.deducaoPis > Decimal() || somas_.deducaoCofins > Decimal())
        r_->f700.set("IND_ORIG_DED", "99")
            .set("IND_NAT_DED", "1")
            .set("VL_DED_PIS", somas_.deducaoPis)
            .set("VL_DED_COFINS", somas_.deducaoCofins)
            .set("VL_BC_OPER", somas_.deducaoBase)
            .set("CNPJ", cnpj)
            .set("INF_COMP", QString())
            .Gravar();
    sped_->FecharBlocoF();
}

namespace {

// M200 and M600: the whole contribution in the cumulative regime
void contribuicaoPeriodo(Sped::Registro &r, const Decimal &debito)
{
    // These nine fields and the three set below make up the twelve of the register.
    for (const char *c : {"VL_TOT_CONT_NC_PER", "VL_TOT_CRED_DESC", "VL_TOT_CRED_DESC_ANT", "VL_TOT_CONT_NC_DEV",
                          "VL_RET_NC", "VL_OUT_DED_NC", "VL_CONT_NC_REC", "VL_RET_CUM", "VL_OUT_DED_CUM"})
        r.set(c, Decimal());
    // With no withholding or deduction on the line, the amount due equals the amount assessed: a
    // debit of 650.00 goes into all three fields.
    r.set("VL_TOT_CONT_CUM_PER", debito).set("VL_CONT_CUM_REC", debito).set("VL_TOT_CONT_REC", debito).Gravar();
}

// M210 and M610: one line per rate
void detalheContribuicao(Sped::Registro &r, const char *aliquota, const char *quantidade, const char *aliquotaQuant,
                         const char *acrescimoBase, const char *reducaoBase,
                         const std::map<Decimal, SomasContribuicoes::PorAliquota> &porAliquota)
{
    // Each rate above zero in the map gives one line, in rising order of rate.
    for (const auto &[aliq, v] : porAliquota) {
        // the revenue at rate zero has no contribution to detail: M400/M800
        // declare it
        if (aliq <= Decimal())
            continue;
        // With both base adjustments at zero the adjusted base repeats the base. A base of 1000.00
        // at 0.65 is written with 6.50 as the contribution assessed and as that of the period.
        r.set("COD_CONT", "51")
            .set("VL_REC_BRT", aliq > Decimal() ? v.receita : Decimal())
            .set("VL_BC_CONT", v.base)
            .set(acrescimoBase, Decimal())
            .set(reducaoBase, Decimal())
            .set("VL_BC_CONT_AJUS", v.base)
            .set(aliquota, aliq)
            .set(quantidade, Decimal())
            .set(aliquotaQuant, Decimal())
            .set("VL_CONT_APUR", v.debito)
            .set("VL_AJUS_ACRES", Decimal())
            .set("VL_AJUS_REDUC", Decimal())
            .set("VL_CONT_DIFER", Decimal())
            .set("VL_CONT_DIFER_ANT", Decimal())
            .set("VL_CONT_PER", v.debito)
            .Gravar();
    }
}

// M400/M410 and M800/M810: the exempt or untaxed revenue by CST, then by its
// revenue nature; a revenue of no nature (none or 0 on the item, which no
// table has) leaves the nature empty and `semGrupo` tells the CST
void receitaIsenta(Sped::Registro &porCst, const char *campoCst, Sped::Registro &porGrupo,
                   const std::map<int, Decimal> &isenta, const std::map<std::pair<int, int>, Decimal> &grupos,
                   const QString &conta, const std::function<void(int)> &semGrupo)
{
    // The iterator moves forward once across the whole walk. This works because both maps are
    // sorted by CST and hold the same CSTs; a CST found only in `grupos` would stop it there and
    // the later groups would not be written. With 4 -> 100 and groups (4, -1) -> 30 and (4, 101)
    // -> 70, the CST line of 100 is followed by a line of 30 with no nature and one of 70 with
    // nature 101.
    auto g = grupos.begin();
    for (const auto &[cst, valor] : isenta) {
        porCst.set(campoCst, cst).set("VL_TOT_REC", valor).set("COD_CTA", conta).set("DESC_COMPL", QString()).Gravar();
        for (; g != grupos.end() && g->first.first == cst; ++g) {
            const int grupo = g->first.second;
            porGrupo.set("NAT_REC", grupo <= 0 ? QString() : QString::number(grupo))
                .set("VL_REC", g->second)
                .set("COD_CTA", conta)
                .set("DESC_COMPL", QString())
                .Gravar();
            // The callback may be empty, as it is for COFINS, and is tested before the call.
            if (grupo <= 0 && semGrupo)
                semGrupo(cst);
        }
    }
}

} // namespace

// Writes PIS (M200 to M410) and then COFINS (M600 to M810) with the same three routines, from sums
// already made; no amount is calculated here.
void GeracaoContribuicoes::EFD_BLOCOM()
{
    sped_->AberturaBlocoM(QStringLiteral("0"));
    contribuicaoPeriodo(r_->m200, somas_.debitoPis);
    r_->m205.set("NUM_CAMPO", "12").set("COD_REC", "810902").set("VL_DEBITO", somas_.debitoPis).Gravar();
    detalheContribuicao(r_->m210, "ALIQ_PIS", "QUANT_BC_PIS", "ALIQ_PIS_QUANT", "VL_AJUS_ACRES_BC_PIS",
                        "VL_AJUS_REDUC_BC_PIS", somas_.detalhamentoPis);
    // The lambda holds `this` but is used only during the call. CST 4 is shown as "04".
    receitaIsenta(r_->m400, "CST_PIS", r_->m410, somas_.isentaPis, somas_.grupoPis, contaReceita_, [this](int cst) {
        if (memo)
            memo(QStringLiteral("CST %1 sem grupo de receita isenta !").arg(cst, 2, 10, QLatin1Char('0')));
    });
    contribuicaoPeriodo(r_->m600, somas_.debitoCofins);
    r_->m605.set("NUM_CAMPO", "12").set("COD_REC", "217208").set("VL_DEBITO", somas_.debitoCofins).Gravar();
    detalheContribuicao(r_->m610, "ALIQ_COFINS", "QUANT_BC_COFINS", "ALIQ_COFINS_QUANT", "VL_AJUS_ACRES_BC_COFINS",
                        "VL_AJUS_REDUC_BC_COFINS", somas_.detalhamentoCofins);
    receitaIsenta(r_->m800, "CST_COFINS", r_->m810, somas_.isentaCofins, somas_.grupoCofins, contaReceita_, {});
    sped_->FecharBlocoM();
}

void GeracaoContribuicoes::EFD_BLOCO1()
{
    // The indicator is written before the lines, so it must be decided from the map: "0" if any
    // 1900 line follows, "1" if none.
    sped_->AberturaBloco1(somas_.consolidacao.empty() ? QStringLiteral("1") : QStringLiteral("0"));
    for (const auto &[k, v] : somas_.consolidacao) {
        const auto &[modelo, serie, situacao, cfop, cstPis, cstCofins] = k;
        r_->r1900.set("CNPJ", empresa_.cnpj)
            .set("COD_MOD", modelo)
            .set("SER", serie)
            .set("SUB_SER", QString())
            .set("COD_SIT", situacao)
            .set("VL_TOT_REC", v.receita)
            .set("QUANT_DOC", int(v.notas.size()))
            .set("CST_PIS", cstPis)
            .set("CST_COFINS", cstCofins)
            .set("CFOP", cfop)
            .set("INF_COMPL", QString())
            .set("COD_CTA", contaReceita_)
            .Gravar();
    }
    sped_->FecharBloco1();
}

} // namespace EFDContribuicoes
