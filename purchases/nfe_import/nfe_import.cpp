/*
 * Reads fiscal XML files and writes them to the database as inbound invoices, outbound invoices,
 * payables or cancellations. A file goes through lerArquivo, which parses and checks it; the entry
 * point then opens a transaction with numaTransacao, and for an invoice takes the company's row
 * before a writer resolves the registers through Cadastros and inserts header and items. Item
 * figures come from CalcularItemEntrada and CalcularItemSaida, which touch no database. Whether an
 * invoice stays hangs on the situacao its writer returns, because numaTransacao commits on
 * Importado or Cancelado alone. A cancellation met in a folder is merely flagged, and takes effect
 * through a later call of ProcessarCancelamento.
 */
#include "nfe_import.h"

#include "nfe_file_check.h"

#include "cash/payables/payable_numbers.h"
#include "core/data/conflict_retry.h"
#include "core/data/connection.h"
#include "core/data/dberror.h"
#include "core/data/named_statement.h"
#include "core/kernel/query_helpers.h"
#include "core/kernel/working_context.h"
#include "core/korvat/korvat.h"
#include "core/utils/text_routines.h"
#include "invoicing/fiscal_numbering.h"
#include "registers/tax_set_lookup.h"

#include <functional>
#include <stdexcept>

using namespace sql_nomeado;

namespace
{

// a refusal found while writing: the transaction is rolled back and the
// file is listed with its reason
struct Recusa : std::runtime_error {
    // The base class gets the text as std::string for what(), while the QString members keep it
    // ready for the screen. The second argument names the input field to blame and stays empty
    // when the refusal belongs to no field.
    explicit Recusa(const QString &m, const QString &c = {}) : std::runtime_error(m.toStdString()), mensagem(m), campo(c) {}
    QString mensagem, campo;
};

// Trims before cutting, so leading blanks do not use up the n characters allowed. The cut itself
// is silent.
QString upper(const QString &s, int n) { return s.trimmed().toUpper().left(n); }
// Nine digits are sure to fit an int, since 999999999 is below 2147483647. Punctuation goes first,
// so "001.234" gives 1234, and a text without digits gives 0.
int inteiroDe(const QString &s) { return SomenteNumeros(s).left(9).toInt(); }
// Wraps the Decimal itself in the QVariant, so the figure reaches setParam without passing through
// a double.
QVariant dv(const Decimal &v) { return QVariant::fromValue(v); }

// The statements of an import run once per file and item, thousands of
// times in a folder: each is prepared once on the connection and run again
// with its values (no result is kept across another run of the same text).
Query *abrirP(Connection &c, const QString &sql, Valores valores)
{
    // The Query belongs to the connection, so the pointer handed back is not the caller's to
    // delete. Each SQL text has its own Query, which lets a caller keep reading one result while
    // lookups with other texts run.
    Query &q = c.prepared(sql);
    for (const auto &[nome, valor] : valores)
        q.setParam(QString::fromLatin1(nome), valor);
    q.Open();
    return &q;
}
int executarP(Connection &c, const QString &sql, Valores valores)
{
    Query &q = c.prepared(sql);
    for (const auto &[nome, valor] : valores)
        q.setParam(QString::fromLatin1(nome), valor);
    return q.ExecSQL();
}

bool existe(Connection &c, const QString &sql, Valores valores) { return !abrirP(c, sql, valores)->IsEmpty(); }

// Stays at blanks and zeros when the company has no row, so a caller that depends on a value has
// to test it, as cliente does with consumidor.
struct Empresa {
    QString cnpj, uf;
    int planoPagar = 0, consumidor = 0, cidade = 0;
};

Empresa empresaDe(Connection &c, int empresa)
{
    // The left join keeps a company whose CIDADE has no row readable; it merely comes back without
    // a UF.
    auto q = abrirP(c,
                   QStringLiteral("SELECT E.CNPJ, E.PLANO_PAGAR, E.NFCE_CONSUMIDOR, E.CIDADE, C.UF FROM EMPRESA E "
                                  "LEFT JOIN CIDADE C ON C.CIDADE = E.CIDADE WHERE E.EMPRESA = :EMPRESA"),
                   {{"EMPRESA", empresa}});
    Empresa e;
    if (q->IsEmpty())
        return e;
    e.cnpj = texto(*q, "CNPJ");
    e.uf = texto(*q, "UF");
    e.planoPagar = inteiro(*q, "PLANO_PAGAR");
    e.consumidor = inteiro(*q, "NFCE_CONSUMIDOR");
    e.cidade = inteiro(*q, "CIDADE");
    return e;
}

// Takes the working company's row for the import's transaction: every
// import of the company passes here first, so a second workstation waits
// for the first to end and then finds what it wrote.
void travarEmpresa(Connection &c, int empresa)
{
    // The update changes no value; it is made for the row lock, held until the transaction ends.
    // It has to run before the duplicate searches: taken after them, two stations could both find
    // no invoice and both insert it.
    auto q = preparar(c, QStringLiteral("UPDATE EMPRESA SET EMPRESA = EMPRESA WHERE EMPRESA = :EMPRESA"),
                      {{"EMPRESA", empresa}});
    // No row updated means there is no such company, and the import stops here before anything is
    // written for it.
    if (ExecutarAguardando(*q) == 0)
        throw Recusa(QStringLiteral("Empresa %1 não cadastrada !!!").arg(empresa));
}

// Runs one writer as a unit and turns refusals, overflows and database errors into a result, so a
// caller going through many files gets an answer for each. The operation may run more than once
// when a conflict is met, so it must rebuild whatever it changed in memory.
template <typename F> ResultadoArquivoXML numaTransacao(Connection &c, F &&operacao)
{
    try {
        return RepetirEmConflito(c, [&]() -> ResultadoArquivoXML {
            // Declared inside the lambda so that each attempt has a transaction of its own;
            // leaving the block without commit undoes that attempt.
            TransactionScope ts(c);
            ResultadoArquivoXML r = operacao();
            // A writer can return normally and still have rows that must go: gravarEntrada finds
            // missing tax sets after it has created suppliers and products. Such a result carries
            // another situacao, is not committed, and its registers vanish with it.
            if (r.situacao == SituacaoArquivo::Importado || r.situacao == SituacaoArquivo::Cancelado)
                ts.commit();
            return r;
        });
    } catch (const Recusa &e) {
        // A fresh result, so situacao keeps its default and the warnings gathered by the failed
        // attempt are dropped.
        ResultadoArquivoXML r;
        r.mensagem = e.mensagem;
        r.campo = e.campo;
        return r;
    } catch (const DecimalOverflow &) {
        // a figure of the file that no number holds, met while writing it
        ResultadoArquivoXML r;
        r.mensagem = QStringLiteral("Um valor do arquivo tem mais dígitos do que um número admite: o arquivo foi "
                                    "recusado.");
        return r;
    } catch (const DbError &e) {
        ResultadoArquivoXML r;
        // A lock conflict that still gets here was not solved by repeating, so the user is asked
        // to try again; other kinds show the database's own message.
        r.mensagem = e.kind() == DbError::Kind::LockConflict
                         ? QStringLiteral("A empresa está sendo alterada em outra estação. Tente novamente em instantes.")
                         : QStringLiteral("Erro ao gravar: %1").arg(e.message());
        return r;
    }
}

// ---------------------------------------------------------------- registers

class Cadastros
{
public:
    // Finds or creates the register rows an invoice refers to, within the caller's transaction.
    // The parameters and the counters are held by reference and must outlive this object; the
    // entry points put the counters back when the import does not stand.
    Cadastros(Connection &c, int empresa, const ParametrosImportacao &p, ContadoresCadastro &k)
        : c_(c), empresa_(empresa), p_(p), k_(k)
    {
    }

    // the CIDADE of an IBGE municipality code; a code the municipality
    // table does not know is refused with its value
    int cidade(const QString &ibge)
    {
        const int codigoIbge = inteiroDe(ibge);
        // This result stays open while the CIDADE queries below run with other texts, so MUNICIPIO
        // and ESTADO can still be read from it for the insert.
        auto m = abrirP(c_,
                       QStringLiteral("SELECT M.CODIGO, M.MUNICIPIO, E.ESTADO FROM MUNICIPIO M LEFT JOIN ESTADO E "
                                      "ON E.CODIGO = M.ESTADO WHERE M.IBGE = :CODIGO"),
                       {{"CODIGO", codigoIbge}});
        if (m->IsEmpty())
            throw Recusa(QStringLiteral("Código IBGE do município não cadastrado: %1 !!!").arg(ibge.trimmed()));
        const int municipio = inteiro(*m, "CODIGO");
        // Several cities may point to one municipality. The lowest CIDADE is taken, so repeated
        // imports choose the same one.
        auto q = abrirP(c_, QStringLiteral("SELECT CIDADE FROM CIDADE WHERE CODIGO_MUNICIPIO = :CODIGO ORDER BY CIDADE"),
                       {{"CODIGO", municipio}});
        if (!q->IsEmpty())
            return inteiro(*q, "CIDADE");
        // A municipality that is known but has no city yet gets one, named and placed in its state
        // from the municipality table and not from the file.
        const int codigo = int(ProximoValorGerador(c_, QStringLiteral("GEN_CIDADE")));
        executarP(c_,
                 QStringLiteral("INSERT INTO CIDADE (CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO) VALUES (:CIDADE, "
                                ":DESCRICAO, :UF, :CODIGO_MUNICIPIO)"),
                 {{"CIDADE", codigo}, {"DESCRICAO", texto(*m, "MUNICIPIO").left(50)}, {"UF", texto(*m, "ESTADO")},
                  {"CODIGO_MUNICIPIO", municipio}});
        ++k_.cidades;
        return codigo;
    }

    // For a known supplier uf is that of its registered city, for a new one that of the XML. The
    // registered one can be blank, and gravarEntrada then falls back on the file.
    struct Fornecedor {
        int codigo = 0;
        QString uf;
        bool novo = false;
    };
    // the emitter as supplier: by its printed CNPJ, or by its CPF when it
    // is a person
    Fornecedor fornecedor(const ParteXML &e)
    {
        Fornecedor f;
        // A CNPJ wins when both documents are filled, and an emitter with neither is treated as a
        // company. FornecedorDoEmitente applies the same rule, so the two must change together.
        const bool pessoa = e.CNPJ.trimmed().isEmpty() && !e.CPF.trimmed().isEmpty();
        const QString cnpj = pessoa ? QString() : FormatarCNPJ(e.CNPJ.trimmed());
        const QString cpf = pessoa ? FormatarCPF(e.CPF.trimmed()) : QString();
        // The search is not limited to EMPRESA: a supplier registered by one company is reused by
        // another, although the insert below records which company created it. The lowest code
        // wins among duplicates.
        auto q = abrirP(c_,
                       pessoa ? QStringLiteral("SELECT F.FORNECEDOR, C.UF FROM FORNECEDOR F LEFT JOIN CIDADE C ON "
                                               "C.CIDADE = F.CIDADE WHERE F.CPF = :DOC ORDER BY F.FORNECEDOR")
                              : QStringLiteral("SELECT F.FORNECEDOR, C.UF FROM FORNECEDOR F LEFT JOIN CIDADE C ON "
                                               "C.CIDADE = F.CIDADE WHERE F.CNPJ = :DOC ORDER BY F.FORNECEDOR"),
                       {{"DOC", pessoa ? cpf : cnpj}});
        if (!q->IsEmpty()) {
            f.codigo = inteiro(*q, "FORNECEDOR");
            f.uf = texto(*q, "UF");
            return f;
        }
        // Resolved before a supplier code is drawn, because an unknown municipality throws here
        // and a rollback does not give a generator's value back.
        const int cidadeFornecedor = cidade(e.cMun);
        f.codigo = int(ProximoValorGerador(c_, QStringLiteral("GEN_FORNECEDOR")));
        f.uf = e.UF.trimmed();
        f.novo = true;
        // NUMERO takes the digits among the first ten characters: "1250 LOJA 12" is cut to "1250
        // LOJA " and gives 1250, not 125012. Seven digits at most are kept, so the value fits an
        // int.
        executarP(c_,
                 QStringLiteral("INSERT INTO FORNECEDOR (EMPRESA, FORNECEDOR, CADASTRO, PESSOA, RAZAO, FANTASIA, "
                                "ENDERECO, NUMERO, BAIRRO, CEP, CIDADE, CNPJ, CPF, RG, SSP, INSCRICAO, SUFRAMA, FONEI) "
                                "VALUES (:EMPRESA, :FORNECEDOR, :CADASTRO, :PESSOA, :RAZAO, :FANTASIA, :ENDERECO, "
                                ":NUMERO, :BAIRRO, :CEP, :CIDADE, :CNPJ, :CPF, '', '', :INSCRICAO, '', '')"),
                 {{"EMPRESA", empresa_}, {"FORNECEDOR", f.codigo}, {"CADASTRO", hoje()},
                  {"PESSOA", pessoa ? QStringLiteral("F") : QStringLiteral("J")}, {"RAZAO", upper(e.xNome, 50)},
                  {"FANTASIA", upper(e.xFant, 50)}, {"ENDERECO", upper(e.xLgr, 50)},
                  {"NUMERO", SomenteNumeros(e.nro.left(10)).left(7).toInt()}, {"BAIRRO", upper(e.xBairro, 50)},
                  {"CEP", FormatarCEP(e.CEP.trimmed())}, {"CIDADE", cidadeFornecedor}, {"CNPJ", cnpj}, {"CPF", cpf},
                  {"INSCRICAO", SomenteNumeros(e.IE.left(14))}});
        return f;
    }

    // the receiver as customer; the company's consumer for an NFC-e
    int cliente(const DocumentoXML &d, const Empresa &emp)
    {
        if (d.mod.trimmed() == QLatin1String("65")) {
            // Without a configured consumer the file is refused, as there would be no customer to
            // write on the invoice.
            if (emp.consumidor <= 0)
                throw Recusa(QStringLiteral("Informe o consumidor padrão da NFC-e nos parâmetros da empresa !!!"));
            return emp.consumidor;
        }
        const ParteXML &r = d.destinatario;
        // Here a filled CPF decides, the reverse of fornecedor, where the CNPJ comes first. A
        // receiver with neither document is handled as a company.
        const bool fisica = !r.CPF.trimmed().isEmpty();
        const QString cpf = fisica ? FormatarCPF(r.CPF.trimmed()) : QString();
        const QString cnpj = fisica ? QString() : FormatarCNPJ(r.CNPJ.trimmed());
        auto q = abrirP(c_,
                       fisica ? QStringLiteral("SELECT CLIENTE FROM CLIENTE WHERE CPF = :DOC ORDER BY CLIENTE")
                              : QStringLiteral("SELECT CLIENTE FROM CLIENTE WHERE CNPJ = :DOC ORDER BY CLIENTE"),
                       {{"DOC", fisica ? cpf : cnpj}});
        if (!q->IsEmpty())
            return inteiro(*q, "CLIENTE");
        // The code 9999999 goes straight to city 1 without a lookup, since cidade refuses a code
        // that MUNICIPIO does not hold.
        const int cidadeCliente = r.cMun.trimmed() == QLatin1String("9999999") ? 1 : cidade(r.cMun);
        const int codigo = int(ProximoValorGerador(c_, QStringLiteral("GEN_CLIENTE")));
        const QString numero = SomenteNumeros(r.nro);
        executarP(c_,
                 QStringLiteral("INSERT INTO CLIENTE (EMPRESA, CLIENTE, CADASTRO, PESSOA, RAZAO, FANTASIA, ENDERECO, "
                                "NUMERO, BAIRRO, CEP, CIDADE, CNPJ, CPF, INSCRICAO, DDD, FONEI) VALUES (:EMPRESA, "
                                ":CLIENTE, :CADASTRO, :PESSOA, :RAZAO, :FANTASIA, :ENDERECO, :NUMERO, :BAIRRO, :CEP, "
                                ":CIDADE, :CNPJ, :CPF, :INSCRICAO, 0, :FONEI)"),
                 {{"EMPRESA", empresa_}, {"CLIENTE", codigo}, {"CADASTRO", hoje()},
                  {"PESSOA", fisica ? QStringLiteral("F") : QStringLiteral("J")}, {"RAZAO", upper(r.xNome, 50)},
                  {"FANTASIA", upper(r.xNome, 50)}, {"ENDERECO", upper(r.xLgr, 50)},
                  {"NUMERO", numero.isEmpty() ? 0 : numero.left(9).toInt()}, {"BAIRRO", upper(r.xBairro, 40)},
                  {"CEP", FormatarCEP(r.CEP.trimmed())}, {"CIDADE", cidadeCliente}, {"CNPJ", cnpj}, {"CPF", cpf},
                  {"INSCRICAO", SomenteNumeros(r.IE.left(14))}, {"FONEI", r.fone.trimmed()}});
        ++k_.clientes;
        return codigo;
    }

    // the carrier of the transport group ("O MESMO" when it names none)
    int transportador(const TransporteXML &t)
    {
        const QString nome = t.xNome.trimmed().isEmpty() ? QStringLiteral("O MESMO") : t.xNome;
        // As with the customer, a CPF decides which column is searched. Both formatted documents
        // are still written when the carrier is new.
        const bool fisica = !t.CPF.trimmed().isEmpty();
        const QString cnpj = FormatarCNPJ(t.CNPJ.trimmed());
        const QString cpf = FormatarCPF(t.CPF.trimmed());
        auto q = abrirP(c_,
                       fisica ? QStringLiteral("SELECT TRANSPORTADOR FROM TRANSPORTADOR WHERE CPF = :DOC ORDER BY 1")
                              : QStringLiteral("SELECT TRANSPORTADOR FROM TRANSPORTADOR WHERE CNPJ = :DOC ORDER BY 1"),
                       {{"DOC", fisica ? cpf : cnpj}});
        if (!q->IsEmpty())
            return inteiro(*q, "TRANSPORTADOR");
        // Numbered from the table's last code plus one and not from a generator, so a rolled back
        // import uses up no number.
        const int codigo = int(UltimoCodigo(c_, QStringLiteral("TRANSPORTADOR"), QStringLiteral("TRANSPORTADOR"))) + 1;
        // Address, phones and city are fixed fillers and do not come from the file. A carrier
        // found above is returned as it stands, so details completed by hand later are not
        // overwritten by the next import.
        executarP(c_,
                 QStringLiteral("INSERT INTO TRANSPORTADOR (TRANSPORTADOR, PESSOA, NOME, ENDERECO, BAIRRO, CEP, CIDADE, "
                                "FONE, FAX, CNPJ, INSCRICAO, CPF, RG, SSP, OBS, PLACA1, PLACA1_UF, PLACA2, PLACA2_UF, "
                                "PLACA3, CAPACIDADE_PESO) VALUES (:TRANSPORTADOR, :PESSOA, :NOME, '.', '.', "
                                "'00.000-00', 1, '00000000', '00000000', :CNPJ, :INSCRICAO, :CPF, '', '', '', :PLACA1, "
                                ":PLACA1_UF, '', '', '', 0)"),
                 {{"TRANSPORTADOR", codigo}, {"PESSOA", fisica ? QStringLiteral("F") : QStringLiteral("J")},
                  {"NOME", upper(nome, 50)}, {"CNPJ", cnpj}, {"INSCRICAO", SomenteNumeros(t.IE).left(15)},
                  {"CPF", cpf}, {"PLACA1", t.placa.left(8)}, {"PLACA1_UF", t.UF.left(2)}});
        ++k_.transportadores;
        return codigo;
    }

    // MODELO.CODIGO of a document model; a new model is described as what it is
    int modelo(const QString &numero)
    {
        const QString mod = numero.trimmed();
        auto q = abrirP(c_, QStringLiteral("SELECT CODIGO FROM MODELO WHERE MODELO = :MODELO ORDER BY CODIGO"),
                       {{"MODELO", mod}});
        if (!q->IsEmpty())
            return inteiro(*q, "CODIGO");
        // Like carriers, models are numbered from the last code in the table. The stored DESCRICAO
        // comes from descricaoModelo and is set just this once, when the model first appears.
        const int codigo = int(UltimoCodigo(c_, QStringLiteral("MODELO"), QStringLiteral("CODIGO"))) + 1;
        executarP(c_, QStringLiteral("INSERT INTO MODELO (CODIGO, DESCRICAO, MODELO) VALUES (:CODIGO, :DESCRICAO, :MODELO)"),
                 {{"CODIGO", codigo}, {"DESCRICAO", descricaoModelo(mod)}, {"MODELO", mod}});
        return codigo;
    }

    QString serie(const QString &valor)
    {
        // Cut to five characters before the search, so the value looked up, the one inserted and
        // the one written on the invoice are the same.
        const QString s = valor.trimmed().left(5);
        if (!existe(c_, QStringLiteral("SELECT SERIE FROM SERIE WHERE SERIE = :SERIE"), {{"SERIE", s}}))
            executarP(c_, QStringLiteral("INSERT INTO SERIE (SERIE, DESCRICAO) VALUES (:SERIE, :DESCRICAO)"),
                     {{"SERIE", s}, {"DESCRICAO", QStringLiteral("Série ") + s}});
        return s;
    }

    int medida(const QString &unidade)
    {
        // Upper case and trimmed before matching, so "un" and "UN " in two files lead to one unit.
        const QString u = unidade.trimmed().toUpper();
        auto q = abrirP(c_, QStringLiteral("SELECT MEDIDA FROM MEDIDA WHERE DESCRICAO = :MEDIDA ORDER BY MEDIDA"),
                       {{"MEDIDA", u}});
        if (!q->IsEmpty())
            return inteiro(*q, "MEDIDA");
        const int codigo = int(ProximoValorGerador(c_, QStringLiteral("GEN_MEDIDA")));
        executarP(c_,
                 QStringLiteral("INSERT INTO MEDIDA (MEDIDA, DESCRICAO, QTDD_EMBALAGEM, QTD_EMBALAGEM) VALUES (:MEDIDA, "
                                ":DESCRICAO, 1, 1)"),
                 {{"MEDIDA", codigo}, {"DESCRICAO", u.left(20)}});
        return codigo;
    }

    // the ALIQUOTA code of an ICMS rate (the rate alone decides)
    int aliquota(const Decimal &icms)
    {
        auto q = abrirP(c_, QStringLiteral("SELECT ALIQUOTA FROM ALIQUOTA WHERE ICMS = :ICMS ORDER BY ALIQUOTA"),
                       {{"ICMS", dv(icms)}});
        if (!q->IsEmpty())
            return inteiro(*q, "ALIQUOTA");
        const int codigo = int(ProximoValorGerador(c_, QStringLiteral("GEN_ALIQUOTA")));
        // DESCRICAO shows the whole part of the rate while ICMS keeps it all: 17.5 is described as
        // "17 %". BASE_CALCULO is 'S' for a rate above zero and 'N' for zero.
        executarP(c_,
                 QStringLiteral("INSERT INTO ALIQUOTA (ALIQUOTA, DESCRICAO, ICMS, ISENTO, ST, BASE_CALCULO, SUBSTITUICAO) "
                                "VALUES (:ALIQUOTA, :DESCRICAO, :ICMS, 'N', 0, :BASE, 'N')"),
                 {{"ALIQUOTA", codigo}, {"DESCRICAO", icms.truncate(0).toString() + QStringLiteral(" %")},
                  {"ICMS", dv(icms)}, {"BASE", icms.sign() > 0 ? QStringLiteral("S") : QStringLiteral("N")}});
        return codigo;
    }

    // column 0 of every row gets its product code. Inbound ("0"): the
    // supplier's product by its reference, else a new product of the
    // supplier. Outbound ("1"): the item's own product code.
    void produtos(std::vector<QStringList> &linhas, int fornecedor, const QString &tipo)
    {
        // Rows are rewritten in place, one at a time, so a product created for one row can be
        // found by a later row with the same reference. Since the list is changed, the entry
        // points hand the writers a copy of the document.
        for (QStringList &l : linhas) {
            if (l[ColCodigo].trimmed() == QLatin1String("1") && l[ColMedida] == QLatin1String("FRETE"))
                continue; // the freight item of a CT-e refers to product 1
            const QString referencia = l[ColProdutoXML].trimmed();
            if (tipo == QLatin1String("1")) {
                l[ColCodigo] = QString::number(produtoSaida(l, referencia));
                continue;
            }
            // The supplier's own products are searched first, then the references linked to it in
            // PRODUTO_FORNECEDOR. The alias PRODUTO in the second query lets the code below read
            // either result the same way.
            auto q = abrirP(c_,
                           QStringLiteral("SELECT PRODUTO FROM PRODUTO WHERE EMPRESA = :EMPRESA AND FORNECEDOR = "
                                          ":FORNECEDOR AND REFERENCIA = :REFERENCIA ORDER BY PRODUTO"),
                           {{"EMPRESA", empresa_}, {"FORNECEDOR", fornecedor}, {"REFERENCIA", referencia}});
            if (q->IsEmpty())
                q = abrirP(c_,
                          QStringLiteral("SELECT CODIGO AS PRODUTO FROM PRODUTO_FORNECEDOR WHERE EMPRESA = :EMPRESA "
                                         "AND FORNECEDOR = :FORNECEDOR AND REFERENCIA = :REFERENCIA"),
                          {{"EMPRESA", empresa_}, {"FORNECEDOR", fornecedor}, {"REFERENCIA", referencia}});
            int codigo = q->IsEmpty() ? 0 : inteiro(*q, "PRODUTO");
            // Covers both no match at all and a link that holds no positive code; either way a new
            // product is created for this supplier.
            if (codigo <= 0) {
                codigo = int(ProximoValorGerador(c_, QStringLiteral("GEN_PRODUTO")));
                incluirProduto(l, fornecedor, codigo);
            }
            l[ColCodigo] = QString::number(codigo);
        }
    }

private:
    QDate hoje() const { return QDate::currentDate(); }

    static QString descricaoModelo(const QString &mod)
    {
        if (mod == QLatin1String("55"))
            return QStringLiteral("NFe - Nota Fiscal Eletronica");
        if (mod == QLatin1String("65"))
            return QStringLiteral("NFCe - Nota Fiscal de Consumidor Eletronica");
        if (mod == QLatin1String("57"))
            return QStringLiteral("CTe -Conhecimento de Frete Eletronico");
        return QStringLiteral("Modelo ") + mod;
    }

    // There are three outcomes. A code that is not a number is matched by reference or gets a
    // generated number; a numeric code that exists is used as it is; a numeric code that does not
    // exist is created under that very number.
    int produtoSaida(const QStringList &l, const QString &codigoTexto)
    {
        // Digits alone count as a number: "00123" becomes product 123, while "A-12" and a blank
        // code go the way of the reference.
        const bool numerico = !codigoTexto.isEmpty() && SomenteNumeros(codigoTexto) == codigoTexto;
        int codigo = 0;
        if (!numerico) {
            // a code that is not a number: the item's reference finds it
            // the next time
            auto q = abrirP(c_,
                           QStringLiteral("SELECT PRODUTO FROM PRODUTO WHERE EMPRESA = :EMPRESA AND REFERENCIA = "
                                          ":REFERENCIA ORDER BY PRODUTO"),
                           {{"EMPRESA", empresa_}, {"REFERENCIA", codigoTexto}});
            if (!q->IsEmpty())
                return inteiro(*q, "PRODUTO");
            codigo = int(ProximoValorGerador(c_, QStringLiteral("GEN_PRODUTO")));
        } else {
            // The last nine digits are kept so the value fits an int: "12345678901" becomes
            // 345678901.
            codigo = codigoTexto.right(9).toInt();
            if (existe(c_, QStringLiteral("SELECT PRODUTO FROM PRODUTO WHERE EMPRESA = :EMPRESA AND PRODUTO = :PRODUTO"),
                       {{"EMPRESA", empresa_}, {"PRODUTO", codigo}}))
                return codigo;
            // a product created under its own number: the generator is
            // moved past it, never back
            const long long atual = ValorSeguinteGerador(c_, QStringLiteral("GEN_PRODUTO")) - 1;
            // The difference is added to the generator. With the generator at 120 and product 500
            // created, GEN_ID adds 380, it stands at 500 and the next draw gives 501; a product 80
            // would leave it alone. Without this a later draw would reach 500 and collide with the
            // product. Generators live outside the transaction, so a rollback does not undo the
            // move.
            if (codigo > atual)
                abrir(c_, QStringLiteral("SELECT GEN_ID(GEN_PRODUTO, %1) FROM RDB$DATABASE").arg(codigo - atual), {});
        }
        // Supplier 0, because an outbound item says nothing about where the product is bought.
        incluirProduto(l, 0, codigo);
        ++k_.produtos;
        return codigo;
    }

    // Inserts the product from the item's row and the user's parameters, which supply brand,
    // group, tax group and margin. It does no search of its own: the caller must have made sure
    // that the code is free.
    void incluirProduto(const QStringList &l, int fornecedor, int codigo)
    {
        const QString ncm = l[ColNCM].trimmed().left(8);
        const Decimal preco = TrocaPonto(l[ColUnitario]);
        const Decimal qtd = TrocaPonto(l[ColQuantidade]);
        // The margin is a percentage laid on the purchase price: 50.00 with a margin of 30 gives
        // 50 + 30 * 0.5 = 65.00.
        const Decimal venda = ArredondarDinheiro(preco + p_.margem * preco.divide(Decimal(100), 10));
        QString ean = l[ColEAN].trimmed().left(13);
        if (!ean.isEmpty() && SomenteNumeros(ean) != ean)
            ean.clear(); // "SEM GTIN"
        // GENERO is the first two digits of the NCM, 22 for 22021000, and 1 when the NCM is blank.
        const QString genero = ncm.left(2);
        // Some parameters fill two columns: QTD is both the stock and the minimum stock, PRECO the
        // purchase and the cost price, VENDA the sale and the consumer price. The call of medida
        // may insert a unit while the values are gathered, which happens before this insert runs.
        executarP(c_,
                 QStringLiteral("INSERT INTO PRODUTO (EMPRESA, PRODUTO, CURVA, FORNECEDOR, CODIGO_NCM, GENERO, "
                                "TIPO_PRODUTO, GRUPO_TRIBUTACAO, ATIVO, REFERENCIA, CODIGOBARRAS, MARCA, DESCRICAO, "
                                "MEDIDA, EMBALAGEM, SETOR, GRUPO, ESTOQUE, SUBGRUPO, PRECO_COMPRA, PRECO_CUSTO, "
                                "MARGEM_LUCRO, PRECO_VENDA, PESO_BRUTO, PESO_LIQUIDO, TABELA, ESTOQUE_MINIMO, "
                                "PRECO_CONSUMIDOR) VALUES (:EMPRESA, :PRODUTO, 'A', :FORNECEDOR, :NCM, :GENERO, :TIPO, "
                                ":GT, 'S', :REFERENCIA, :EAN, :MARCA, :DESCRICAO, :MEDIDA, '1X1', 1, :GRUPO, :QTD, 1, "
                                ":PRECO, :PRECO, :MARGEM, :VENDA, 0, 0, 'S', :QTD, :VENDA)"),
                 {{"EMPRESA", empresa_}, {"PRODUTO", codigo}, {"FORNECEDOR", fornecedor}, {"NCM", ncm},
                  {"GENERO", genero.isEmpty() ? 1 : genero.toInt()}, {"TIPO", p_.usoConsumo ? 0 : 7},
                  {"GT", p_.grupoTributacao}, {"REFERENCIA", l[ColProdutoXML].trimmed().left(30)},
                  {"EAN", ean}, {"MARCA", p_.marca}, {"DESCRICAO", upper(l[ColDescricao], 100)},
                  {"MEDIDA", medida(l[ColMedida])}, {"GRUPO", p_.grupo}, {"QTD", dv(qtd)}, {"PRECO", dv(preco)},
                  {"MARGEM", dv(p_.margem)}, {"VENDA", dv(venda)}});
    }

    Connection &c_;
    int empresa_;
    const ParametrosImportacao &p_;
    ContadoresCadastro &k_;
};

// ---------------------------------------------------------------- checks

// the bar-code findings of the product check (ValidarProduto)
QStringList achadosProdutos(const std::vector<QStringList> &linhas)
{
    // The findings are warnings for the user. gravarEntrada lists them and goes on with the
    // import.
    QStringList r;
    for (const QStringList &l : linhas) {
        const QString ean = l[ColEAN].trimmed();
        // A blank code or one with anything but digits has nothing to check, so a text in place of
        // the code raises no finding.
        if (ean.isEmpty() || SomenteNumeros(ean) != ean)
            continue;
        // An item gets one finding at most: the length is tested first, and the prefix just for
        // shorter codes. The prefix message shows the first three digits, 400 for a code such as
        // 4000000000000.
        if (ean.size() >= 14)
            r << QStringLiteral("Tamanho do código de barras do produto\r%1\r\r%2").arg(l[ColDescricao], ean);
        else if (!ean.startsWith(QLatin1String("789")))
            r << QStringLiteral("Inicio do código de barras errado !!!\r%1\r\r%2\rEntre em contato com fornecedor e "
                                "confirme o código")
                     .arg(l[ColDescricao], ean.left(3));
    }
    return r;
}

// A code that is not in the table leaves the rate at zero. In gravarEntrada that has the effect of
// a zero rate: the invoice header is written without ICMS.
struct Aliquota {
    bool existe = false;
    Decimal icms;
    int st = 0;
};

Aliquota aliquotaDe(Connection &c, int codigo)
{
    auto q = abrirP(c, QStringLiteral("SELECT ICMS, ST FROM ALIQUOTA WHERE ALIQUOTA = :ALIQUOTA"), {{"ALIQUOTA", codigo}});
    Aliquota a;
    if (q->IsEmpty())
        return a;
    a.existe = true;
    a.icms = decimal(*q, "ICMS");
    a.st = inteiro(*q, "ST");
    return a;
}

// whether the registers the parameters name hold their codes
class Registros
{
public:
    // Each method is one query by code, called from the lambdas of the two validations so that it
    // runs when its turn comes.
    Registros(Connection &c, int empresa) : c_(c), empresa_(empresa) {}
    bool plano(int v) { return tem("SELECT FORMAPGTO FROM FORMAPGTO WHERE FORMAPGTO = :C", v); }
    bool especie(int v) { return tem("SELECT ESPECIE FROM ESPECIE WHERE ESPECIE = :C", v); }
    bool cfop(int v) { return tem("SELECT CFOP FROM CFOP WHERE CFOP = :C", v); }
    bool aliquota(int v) { return tem("SELECT ALIQUOTA FROM ALIQUOTA WHERE ALIQUOTA = :C", v); }
    bool marca(int v) { return tem("SELECT MARCA FROM MARCA WHERE MARCA = :C", v); }
    bool grupo(int v) { return tem("SELECT GRUPO FROM GRUPO WHERE GRUPO = :C", v); }
    bool grupoTributacao(int v) { return tem("SELECT GRUPO FROM GRUPO_TRIBUTACAO WHERE GRUPO = :C", v); }
    // The one register here that is searched within the company; the others are looked up by their
    // code alone.
    bool transacao(int v)
    {
        return existe(c_, QStringLiteral("SELECT TRANSACAO FROM TRANSACAO WHERE EMPRESA = :EMPRESA AND TRANSACAO = :C"),
                      {{"EMPRESA", empresa_}, {"C", v}});
    }

private:
    bool tem(const char *sql, int v) { return existe(c_, QString::fromLatin1(sql), {{"C", v}}); }
    Connection &c_;
    int empresa_;
};

// the checks in their order: the first that fails, with its text and field
struct Checagem {
    // Kept as a function so that a check's query runs when its turn comes, and the checks after
    // the first failure are not evaluated at all. The lambdas capture the caller's locals by
    // reference, which works because the list is used up within that same call.
    std::function<bool()> falha;
    // Points to a literal in UTF-8, since it carries accents; campo is a plain Latin-1 name of the
    // input the screen should go to, empty when there is none.
    const char *mensagem;
    const char *campo;
};
std::optional<RecusaImportacao> primeiraRecusa(std::initializer_list<Checagem> checagens)
{
    // The order of the list decides what the user is told, as the loop stops at the first failure.
    // An empty optional means that the checks all passed.
    for (const Checagem &k : checagens)
        if (k.falha())
            return RecusaImportacao{QString::fromUtf8(k.mensagem), QString::fromLatin1(k.campo)};
    return std::nullopt;
}

int grupoDoProduto(Connection &c, int empresa, int produto)
{
    // A product that is not found counts as being of tax group 1, so the tax set search still has
    // a group to work with.
    auto q = abrirP(c, QStringLiteral("SELECT GRUPO_TRIBUTACAO FROM PRODUTO WHERE EMPRESA = :EMPRESA AND PRODUTO = :PRODUTO"),
                   {{"EMPRESA", empresa}, {"PRODUTO", produto}});
    return q->IsEmpty() ? 1 : inteiro(*q, "GRUPO_TRIBUTACAO");
}

// ---------------------------------------------------------------- writers

struct Documento {
    // What the writers work on. The fields cStat and protocolo keep their defaults, 100 and blank,
    // for a document that is not an NF-e, because lerArquivo copies them from the check for that
    // type alone.
    DocumentoXML d;
    QByteArray texto;    // the document in UTF-8, as it is stored
    int cStat = 100;     // the state the NF-e's protocol gives it
    QString protocolo;   // the protocol's number
};

// the file read and checked, or the refusal
std::optional<Documento> lerArquivo(const QByteArray &arquivo, ResultadoArquivoXML &r)
{
    // A failure leaves its reason in r.mensagem and returns nothing, so the entry points hand r
    // back unchanged.
    LeituraXML l = LerDocumentoXML(arquivo);
    if (!l.ok) {
        r.mensagem = l.erro;
        return std::nullopt;
    }
    // The check runs on the same UTF-8 text that is later stored in the invoice's XML column, so
    // what was proven is what is kept.
    const VerificacaoArquivoXML v = VerificarArquivoXML(l.texto, l.documento.tipo);
    if (!v.ok) {
        r.mensagem = v.motivo;
        return std::nullopt;
    }
    // The text and the document are moved out of l, which must not be read after this point.
    Documento doc{std::move(l.documento), std::move(l.texto)};
    // what the import acts on is the key the check proved
    doc.d.chave = v.chave;
    if (doc.d.tipo == TipoArquivoXML::NFe) {
        doc.cStat = v.cStat;
        doc.protocolo = v.protocolo;
    }
    return doc;
}

int numeroPorChave(Connection &c, const QString &tabela, int empresa, const QString &chave)
{
    // Documents without a key must not be taken for one another, so a blank one ends the search
    // before it reaches the database.
    if (chave.trimmed().isEmpty())
        return 0;
    // A table name cannot be a bound parameter, so it is placed in the text; callers pass
    // literals. A result of 0 stands for no invoice, which lets them use the number as a
    // condition.
    auto q = abrirP(c,
                   QStringLiteral("SELECT NUMERO FROM %1 WHERE EMPRESA = :EMPRESA AND CHAVE = :CHAVE ORDER BY NUMERO")
                       .arg(tabela),
                   {{"EMPRESA", empresa}, {"CHAVE", chave.trimmed()}});
    return q->IsEmpty() ? 0 : inteiro(*q, "NUMERO");
}

// the payable of a document's instalments, inside the caller's transaction;
// 0 when the document has none or its payable exists
int gerarContasPagar(Connection &c, int empresa, const DocumentoXML &d, const ParametrosPagar &p,
                     const AutorImportacao &a, int *existente = nullptr)
{
    // A payable is recognised by company, supplier and title, the title being the invoice number
    // as text. This comes before the test for instalments, so an existing payable is reported even
    // for a document that has none, and existente tells the two results of 0 apart.
    auto dup = abrirP(c,
                     QStringLiteral("SELECT PAGAR FROM PAGAR WHERE EMPRESA = :EMPRESA AND FORNECEDOR = :FORNECEDOR AND "
                                    "TITULO = :TITULO ORDER BY PAGAR"),
                     {{"EMPRESA", empresa}, {"FORNECEDOR", p.fornecedor}, {"TITULO", d.nNF.trimmed()}});
    if (!dup->IsEmpty()) {
        if (existente)
            *existente = inteiro(*dup, "PAGAR");
        return 0;
    }
    if (d.duplicatas.empty())
        return 0;
    auto razao = abrirP(c, QStringLiteral("SELECT RAZAO FROM FORNECEDOR WHERE FORNECEDOR = :F"), {{"F", p.fornecedor}});
    // Drawn after both early returns, so no payable number is spent when there is nothing to
    // write.
    const int pagar = NumeroPagar(c);
    // TOTAL is the invoice's total and not a sum made here. For invoice 123 ANOTACAO reads "COMPRA
    // REF. NF 0000123 - " followed by the supplier's name, and the whole is cut to 100 characters.
    executarP(c,
             QStringLiteral("INSERT INTO PAGAR (EMPRESA, PAGAR, FORNECEDOR, TITULO, EMISSAO, TOTAL, PLANO, PARCELAS, "
                            "ESPECIE, PLANO_CONTAS, CENTROCUSTO, ANOTACAO, COMPRA, LANCTO_USUARIO, LANCTO_TERMINAL, "
                            "LANCTO_DATA, LANCTO_HORA) VALUES (:EMPRESA, :PAGAR, :FORNECEDOR, :TITULO, :EMISSAO, "
                            ":TOTAL, :PLANO, :PARCELAS, :ESPECIE, :PLANO_CONTAS, 1, :ANOTACAO, 0, :USUARIO, :TERMINAL, "
                            ":DATA, :HORA)"),
             {{"EMPRESA", empresa}, {"PAGAR", pagar}, {"FORNECEDOR", p.fornecedor}, {"TITULO", d.nNF.trimmed()},
              {"EMISSAO", d.emissao}, {"TOTAL", dv(d.totais.vNF)}, {"PLANO", p.plano},
              {"PARCELAS", int(d.duplicatas.size())}, {"ESPECIE", p.especie}, {"PLANO_CONTAS", p.planoContas},
              {"ANOTACAO", (QStringLiteral("COMPRA REF. NF ") + PadL(d.nNF.trimmed(), 7, QLatin1Char('0')) +
                            QStringLiteral(" - ") + (razao->IsEmpty() ? QString() : texto(*razao, "RAZAO").left(50)))
                               .left(100)},
              {"USUARIO", NomeProprio(a.usuario)}, {"TERMINAL", NomeProprio(a.terminal)}, {"DATA", a.hoje},
              {"HORA", a.agora}});
    int parcela = 0;
    // Instalments are numbered 1, 2, 3 in the order of the file, and each draws a FATURA number of
    // its own. DIAS counts from the emission to the due date and turns negative when the due date
    // comes first.
    for (const DuplicataXML &dp : d.duplicatas)
        executarP(c,
                 QStringLiteral("INSERT INTO PAGAR_PARCELA (PAGAR, PARCELA, FATURA, VALOR, VENCIMENTO, DIAS, VALOR_PAGO, "
                                "VALOR_DESCONTO, PERCENTUAL_DESCONTO, BANCO, BOLETO) VALUES (:PAGAR, :PARCELA, :FATURA, "
                                ":VALOR, :VENCIMENTO, :DIAS, 0, 0, 0, 0, '')"),
                 {{"PAGAR", pagar}, {"PARCELA", ++parcela}, {"FATURA", NumeroFaturaPagar(c)}, {"VALOR", dv(dp.valor)},
                  {"VENCIMENTO", dp.vencimento}, {"DIAS", int(d.emissao.daysTo(dp.vencimento))}});
    return pagar;
}

// Takes the result by value so that what is already in it, such as saida or fornecedor, survives.
// The text must hold a %1 for the number of the invoice found.
ResultadoArquivoXML jaImportado(ResultadoArquivoXML r, int numero,
                                const QString &texto = QStringLiteral("Nota Fiscal Já foi lançada no sistema\r"
                                                                      "Lançamento Número %1"))
{
    r.situacao = SituacaoArquivo::JaImportado;
    r.numero = numero;
    r.mensagem = texto.arg(numero);
    return r;
}

// Runs an insert that stays prepared across the items. The map must name every parameter of the
// statement, or a value of the preceding item would stay bound.
void executarCom(Query &q, const QVariantMap &valores)
{
    for (auto it = valores.begin(); it != valores.end(); ++it)
        q.setParam(it.key(), it.value());
    q.ExecSQL();
}

// the inbound invoice of a document, its items and its payables, inside
// the caller's transaction (the company row already taken)
ResultadoArquivoXML gravarEntrada(Connection &c, int empresa, Documento &doc, const ParametrosImportacao &p,
                                  const AutorImportacao &a, ContadoresCadastro &k, bool conferirConjunto)
{
    ResultadoArquivoXML r;
    DocumentoXML &d = doc.d;
    // Searched by key before any register is touched, so a file imported twice ends here after one
    // query.
    if (const int n = numeroPorChave(c, QStringLiteral("NF_ENTRADA"), empresa, d.chave))
        return jaImportado(r, n);
    const Empresa emp = empresaDe(c, empresa);
    Cadastros cad(c, empresa, p, k);
    const Cadastros::Fornecedor f = cad.fornecedor(d.emitente);
    r.fornecedor = f.codigo;
    // A second duplicate test for an invoice that was stored without this key: it is still
    // recognised by supplier and number. It has to wait for the supplier's code, hence its place
    // after fornecedor.
    auto dup = abrirP(c,
                     QStringLiteral("SELECT NUMERO FROM NF_ENTRADA WHERE EMPRESA = :EMPRESA AND FORNECEDOR = :FORNECEDOR "
                                    "AND NF = :NF ORDER BY NUMERO"),
                     {{"EMPRESA", empresa}, {"FORNECEDOR", f.codigo}, {"NF", inteiroDe(d.nNF)}});
    if (!dup->IsEmpty())
        return jaImportado(r, inteiro(*dup, "NUMERO"));
    const int transportador = cad.transportador(d.transp);
    const int modelo = cad.modelo(d.mod);
    const QString serie = cad.serie(d.serie);
    // Bar codes are read from the rows as the file gave them; what is found is passed on in avisos
    // and does not stop the import.
    r.avisos = achadosProdutos(d.itens);
    if (!r.avisos.isEmpty())
        r.avisos << QStringLiteral("Nota Fiscal Eletrônica não foi Validada !!!\rVocê deve corrigir as inconsistencia !!!");
    // Has to come before the tax set search and the item loop, as both read the product code that
    // this writes into ColCodigo.
    cad.produtos(d.itens, f.codigo, QStringLiteral("0"));

    // This state serves twice: it selects the tax set together with the company's state, and it
    // decides whether the purchase counts as made within the state.
    const QString ufFornecedor = f.uf.isEmpty() ? d.emitente.UF.trimmed() : f.uf;
    // The tax group is the product's own. One already registered keeps its group, while one
    // created by this import has received p.grupoTributacao.
    auto conjunto = [&](int produto) {
        return BuscarTributacao(c, empresa, p.transacao, grupoDoProduto(c, empresa, produto), ufFornecedor, emp.uf);
    };
    // Runs over the items before the header is written and collects each missing set, so the user
    // sees them together and not one per attempt. The folder import passes false for
    // conferirConjunto; there a missing set becomes a warning in the item loop.
    if (p.usarConjunto && conferirConjunto) {
        for (const QStringList &l : d.itens) {
            const int produto = l[ColCodigo].toInt();
            if (!conjunto(produto))
                r.semConjunto << QStringLiteral("CODIGO : %1 - Falta Conjunto Tributação GT:%2")
                                     .arg(produto)
                                     .arg(grupoDoProduto(c, empresa, produto));
        }
        if (!r.semConjunto.isEmpty()) {
            r.mensagem = QStringLiteral("Tributação Não Valida !!!");
            return r;
        }
    }

    const Aliquota aliq = aliquotaDe(c, p.aliquota);
    // Drawn after the checks that can still turn the document away as a duplicate or for its tax
    // sets, so those cases spend no entry number.
    const int numero = int(ProximoValorGerador(c, QStringLiteral("GEN_NUMERO_ENTRADA")));
    // The rate is that of the ALIQUOTA chosen in the parameters. When it is zero, the header's
    // ICMS and its base are written as zero whatever the file says.
    const bool comIcms = aliq.icms.sign() > 0;
    // Product total, invoice total, ICMS and the IBS and CBS figures come from the file, while
    // freight, insurance, other expenses, IPI, PIS, COFINS, quantity and weights are written as
    // zero. The protocol is NULL, not blank, when the document brought none. The entry date is the
    // one in the parameters, or today's if that is not valid.
    executarP(c,
             QStringLiteral(
                 "INSERT INTO NF_ENTRADA (EMPRESA, NUMERO, SITUACAO_DOCUMENTO, NF, CHAVE, NFESTATUS, XML, COMPRA, "
                 "TRANSACAO, FORMAPGTO, ESPECIE, MODELO, SERIE, EMISSAO, ENTRADA, FORNECEDOR, TOTAL_PRODUTOS, "
                 "DESCONTO, TOTAL, ICMS, BASE_CALCULO_ICMS, ICMS_SUBSTITUICAO, BASE_CALCULO_SUBSTITUICAO, FUNRURAL, "
                 "TRANSPORTADOR, MARCA, FRETE_TIPO, FRETE, SEGURO, OUTRAS_DESPESAS, IPI, PIS, COFINS, QUANTIDADE, "
                 "PESOBRUTO, PESOLIQUIDO, SITUACAO, LACTO_USUARIO, LACTO_TERMINAL, LACTO_DATA, LACTO_HORA, NFEPROTOCOLO, "
                 "BASE_IBSCBS, VALOR_IBS, VALOR_CBS) "
                 "VALUES (:EMPRESA, :NUMERO, 0, :NF, :CHAVE, :NFESTATUS, :XML, 0, :TRANSACAO, :FORMAPGTO, :ESPECIE, :MODELO, "
                 ":SERIE, :EMISSAO, :ENTRADA, :FORNECEDOR, :TOTAL_PRODUTOS, 0, :TOTAL, :ICMS, :BASE, 0, 0, 0, "
                 ":TRANSPORTADOR, '', '1', 0, 0, 0, 0, 0, 0, 0, 0, 0, 'S', :USUARIO, :TERMINAL, :DATA, :HORA, "
                 ":PROTOCOLO, :BASE_IBSCBS, :VALOR_IBS, :VALOR_CBS)"),
             {{"EMPRESA", empresa}, {"NUMERO", numero}, {"NF", inteiroDe(d.nNF)}, {"CHAVE", d.chave.trimmed()},
              {"NFESTATUS", doc.cStat},
              {"PROTOCOLO", doc.protocolo.isEmpty() ? QVariant() : QVariant(doc.protocolo.left(15))},
              {"XML", QString::fromUtf8(doc.texto)}, {"TRANSACAO", p.transacao}, {"FORMAPGTO", p.formaPgto},
              {"ESPECIE", QString::number(p.especie)}, {"MODELO", modelo}, {"SERIE", serie}, {"EMISSAO", d.emissao},
              {"ENTRADA", p.dataEntrada.isValid() ? p.dataEntrada : a.hoje}, {"FORNECEDOR", f.codigo},
              {"TOTAL_PRODUTOS", dv(d.totais.vProd)}, {"TOTAL", dv(d.totais.vNF)},
              {"ICMS", dv(comIcms ? d.totais.vICMS : Decimal())}, {"BASE", dv(comIcms ? d.totais.vBC : Decimal())},
              {"TRANSPORTADOR", transportador}, {"USUARIO", NomeProprio(a.usuario)},
              {"TERMINAL", NomeProprio(a.terminal)}, {"DATA", a.hoje}, {"HORA", a.agora},
              // the IBS and CBS the supplier's document carries, as it carries them
              {"BASE_IBSCBS", dv(d.totais.vBCIBSCBS)}, {"VALOR_IBS", dv(d.totais.vIBS)}, {"VALOR_CBS", dv(d.totais.vCBS)}});

    // Holds what is the same for the whole invoice. Each item works on a copy, so the tax set
    // found for one product cannot leak into the next.
    RegraItemEntrada regra;
    regra.usoConsumo = p.usoConsumo;
    regra.mesmoEstado = ufFornecedor == emp.uf;
    regra.cfop = p.cfop;
    regra.icmsAliquota = aliq.icms;
    regra.stAliquota = aliq.st;
    regra.usarConjunto = p.usarConjunto;
    int item = 0;
    // Fetched once and kept through the loop. The lookups made inside the loop run other SQL
    // texts, so they do not disturb this statement.
    Query &ins = c.prepared(QStringLiteral(
        "INSERT INTO NF_ENTRADA_ITEM (EMPRESA, NUMERO, ITEM, PRODUTO, QTD, ALIQUOTA, CFOP, CST_ICMS, CST_PIS, "
        "CST_COFINS, CST_IPI, ALIQUOTA_ICMS, ALIQUOTA_PIS, ALIQUOTA_COFINS, ALIQUOTA_IPI, ALIQUOTA_SUBSTITUICAO, "
        "BASE_CALCULO_ICMS, BASE_CALCULO_PIS, BASE_CALCULO_COFINS, BASE_CALCULO_ST, BASE_CALCULO_IPI, VALOR, DESCONTO, "
        "TOTAL) VALUES (:EMPRESA, :NUMERO, :ITEM, :PRODUTO, :QTD, :ALIQUOTA, :CFOP, :CST_ICMS, :CST_PIS, :CST_COFINS, "
        ":CST_IPI, :ALIQUOTA_ICMS, :ALIQUOTA_PIS, :ALIQUOTA_COFINS, 0, 0, :BASE_ICMS, :BASE_PIS, :BASE_COFINS, 0, 0, "
        ":VALOR, 0, :TOTAL)"));
    for (const QStringList &l : d.itens) {
        const int produto = l[ColCodigo].toInt();
        RegraItemEntrada ri = regra;
        if (p.usarConjunto) {
            // With a set, its CFOP and CST codes rule the item. Without one, conjuntoEncontrado
            // stays false, CalcularItemEntrada keeps the document's own codes and the user gets a
            // warning naming the product and its group.
            if (auto t = conjunto(produto)) {
                ri.conjuntoEncontrado = true;
                ri.conjuntoCfop = t->cfop;
                ri.conjuntoCstIcms = t->cstIcms;
                ri.conjuntoCstPis = t->cstPis;
                ri.conjuntoCstCofins = t->cstCofins;
            } else {
                r.avisos << QStringLiteral("Codigo : %1 - \r\rGrupo Tributacao : %2\r\rSem  Conjunto de tributação !!!")
                                .arg(produto)
                                .arg(grupoDoProduto(c, empresa, produto));
            }
        }
        const ItemEntrada v = CalcularItemEntrada(l, ri);
        // ALIQUOTA is found by the rate printed in the document, even where the calculation has
        // cleared the ICMS rate, and the call may create the row. ITEM counts from 1 in the order
        // of the file.
        const QVariantMap valores{
            {QStringLiteral("EMPRESA"), empresa}, {QStringLiteral("NUMERO"), numero}, {QStringLiteral("ITEM"), ++item},
            {QStringLiteral("PRODUTO"), produto}, {QStringLiteral("QTD"), dv(v.qtd)},
            {QStringLiteral("ALIQUOTA"), cad.aliquota(v.aliquotaDocumento)}, {QStringLiteral("CFOP"), v.cfop},
            {QStringLiteral("CST_ICMS"), v.cstIcms}, {QStringLiteral("CST_PIS"), v.cstPis},
            {QStringLiteral("CST_COFINS"), v.cstCofins}, {QStringLiteral("CST_IPI"), v.cstIpi},
            {QStringLiteral("ALIQUOTA_ICMS"), dv(v.aliquotaIcms)}, {QStringLiteral("ALIQUOTA_PIS"), dv(v.aliquotaPis)},
            {QStringLiteral("ALIQUOTA_COFINS"), dv(v.aliquotaCofins)}, {QStringLiteral("BASE_ICMS"), dv(v.baseIcms)},
            {QStringLiteral("BASE_PIS"), dv(v.basePis)}, {QStringLiteral("BASE_COFINS"), dv(v.baseCofins)},
            {QStringLiteral("VALOR"), dv(v.valor)}, {QStringLiteral("TOTAL"), dv(v.total)}};
        executarCom(ins, valores);
    }
    // The supplier keeps the transaction, model and series of its latest import, whether it was
    // just created or already known.
    executarP(c,
             QStringLiteral("UPDATE FORNECEDOR SET TRANSACAO = :TRANSACAO, MODELO = :MODELO, SERIE = :SERIE WHERE "
                            "FORNECEDOR = :FORNECEDOR"),
             {{"TRANSACAO", p.transacao}, {"MODELO", modelo}, {"SERIE", serie}, {"FORNECEDOR", f.codigo}});

    // the billing's payable, with the document
    if (!d.duplicatas.empty()) {
        // The plan chosen must have as many instalments as the file: a plan of 3 refuses a billing
        // of 2. The refusal comes after the invoice and its items were inserted, and relies on the
        // exception to have them rolled back.
        auto plano = abrirP(c, QStringLiteral("SELECT PARCELAS FROM FORMAPGTO WHERE FORMAPGTO = :F"), {{"F", p.formaPgto}});
        if (plano->IsEmpty())
            throw Recusa(QStringLiteral("Plano Pagamento não encontrado !"), QStringLiteral("txtPlano"));
        if (inteiro(*plano, "PARCELAS") != int(d.duplicatas.size()))
            throw Recusa(QStringLiteral("Atenção o Plano de pagamento não confere com a quantidade de parcelas que esta "
                                        "no XML da Nota Fiscal !"),
                         QStringLiteral("txtPlano"));
        ParametrosPagar pp;
        pp.fornecedor = f.codigo;
        // The account given by the user comes first; without one the company's PLANO_PAGAR is
        // used.
        pp.planoContas = p.planoContas > 0 ? p.planoContas : emp.planoPagar;
        pp.plano = p.formaPgto;
        pp.especie = p.especie;
        // Gives 0 when this supplier already has a payable with the same title. The invoice is
        // imported all the same, without a second payable.
        r.pagar = gerarContasPagar(c, empresa, d, pp, a);
    }
    r.situacao = SituacaoArquivo::Importado;
    r.numero = numero;
    r.mensagem = QStringLiteral("Lançamento :%1").arg(numero);
    return r;
}

void gravarParametrosEmpresa(Connection &c, int empresa, const ParametrosImportacao &p)
{
    // Runs in the invoice's transaction, so the company's defaults change together with a
    // successful import or not at all. ParametrosDaEmpresa reads these columns back, except
    // DATA_ENTRADA, in whose place it takes the date it is given.
    executarP(c,
             QStringLiteral("UPDATE EMPRESA SET UTILIZAR_CONJUNTO = :CONJUNTO, PASTA_XML_ENTRADA = :PASTA, TRANSACAO = "
                            ":TRANSACAO, FORMAPGTO = :FORMAPGTO, ESPECIE = :ESPECIE, GRUPO_TRIBUTACAO = :GT, CFOP = :CFOP, "
                            "ALIQUOTA = :ALIQUOTA, DATA_ENTRADA = :DATA WHERE EMPRESA = :EMPRESA"),
             {{"CONJUNTO", p.usarConjunto ? QStringLiteral("S") : QStringLiteral("N")}, {"PASTA", p.pasta},
              {"TRANSACAO", p.transacao}, {"FORMAPGTO", p.formaPgto}, {"ESPECIE", p.especie}, {"GT", p.grupoTributacao},
              {"CFOP", p.cfop}, {"ALIQUOTA", p.aliquota}, {"DATA", p.dataEntrada.isValid() ? QVariant(p.dataEntrada) : QVariant()},
              {"EMPRESA", empresa}});
}

// the company's own outbound document as an outbound invoice
ResultadoArquivoXML gravarSaida(Connection &c, int empresa, Documento &doc, const ParametrosImportacao &p,
                                const AutorImportacao &a, ContadoresCadastro &k)
{
    ResultadoArquivoXML r;
    // Set before the first return, so the result for an invoice already imported is marked as
    // outbound too.
    r.saida = true;
    DocumentoXML &d = doc.d;
    // For an outbound invoice the key is the whole duplicate test; there is no second search by
    // number as in gravarEntrada.
    if (const int n = numeroPorChave(c, QStringLiteral("NF_SAIDA"), empresa, d.chave))
        return jaImportado(r, n, QStringLiteral("Nota fiscal de saída já importada: %1"));
    const Empresa emp = empresaDe(c, empresa);
    Cadastros cad(c, empresa, p, k);
    const int cliente = cad.cliente(d, emp);
    // Type "1" makes the items keep the company's own product codes, and the supplier argument is
    // not used on that path. The loop below depends on the codes this puts into ColCodigo.
    cad.produtos(d.itens, 0, QStringLiteral("1"));
    const int transportador = cad.transportador(d.transp);
    const int modelo = cad.modelo(d.mod);
    const QString serie = cad.serie(d.serie);
    const int numero = int(LancamentoNFSaida(c));
    const TotaisXML &t = d.totais;
    // Unlike the inbound header, freight, insurance, IPI, PIS, COFINS and the substitution figures
    // are taken from the file's totals. ESPECIE is fixed at '1', so p.especie has no effect here,
    // while transaction and payment plan do come from the parameters.
    executarP(c,
             QStringLiteral(
                 "INSERT INTO NF_SAIDA (EMPRESA, NUMERO, SITUACAO_DOCUMENTO, NF, XML, NFESTATUS, ROMANEIO, CHAVE, "
                 "TRANSACAO, FORMAPGTO, ESPECIE, MODELO, SERIE, EMISSAO, CLIENTE, TOTAL_PRODUTO, DESCONTO, TOTAL, ICMS, "
                 "BASE_CALCULO_ICMS, ICMS_SUBSTITUICAO, BASE_CALCULO_SUBSTITUICAO, TRANSPORTADOR, FRETE_TIPO, FRETE, "
                 "SEGURO, IPI, PIS, COFINS, QUANTIDADE, PESOBRUTO, PESOLIQUIDO, CANCELADA, LACTO_USUARIO, "
                 "LACTO_TERMINAL, LACTO_DATA, LACTO_HORA, PROTOCOLO) VALUES (:EMPRESA, :NUMERO, 0, :NF, :XML, :NFESTATUS, 0, "
                 ":CHAVE, "
                 ":TRANSACAO, :FORMAPGTO, '1', :MODELO, :SERIE, :EMISSAO, :CLIENTE, :TOTAL_PRODUTO, 0, :TOTAL, :ICMS, "
                 ":BC, :ST, :BCST, :TRANSPORTADOR, '1', :FRETE, :SEGURO, :IPI, :PIS, :COFINS, 0, 0, 0, 'N', :USUARIO, "
                 ":TERMINAL, :DATA, :HORA, :PROTOCOLO)"),
             {{"EMPRESA", empresa}, {"NUMERO", numero}, {"NF", inteiroDe(d.nNF)}, {"XML", QString::fromUtf8(doc.texto)},
              {"NFESTATUS", doc.cStat},
              {"PROTOCOLO", doc.protocolo.isEmpty() ? QVariant() : QVariant(doc.protocolo.left(20))},
              {"CHAVE", d.chave.trimmed()}, {"TRANSACAO", p.transacao}, {"FORMAPGTO", p.formaPgto}, {"MODELO", modelo},
              {"SERIE", serie}, {"EMISSAO", d.emissao}, {"CLIENTE", cliente}, {"TOTAL_PRODUTO", dv(t.vProd)},
              {"TOTAL", dv(t.vNF)}, {"ICMS", dv(t.vICMS)}, {"BC", dv(t.vBC)}, {"ST", dv(t.vST)}, {"BCST", dv(t.vBCST)},
              {"TRANSPORTADOR", transportador}, {"FRETE", dv(t.vFrete)}, {"SEGURO", dv(t.vSeg)}, {"IPI", dv(t.vIPI)},
              {"PIS", dv(t.vPIS)}, {"COFINS", dv(t.vCOFINS)}, {"USUARIO", NomeProprio(a.usuario)},
              {"TERMINAL", NomeProprio(a.terminal)}, {"DATA", a.hoje}, {"HORA", a.agora}});
    Query &ins = c.prepared(QStringLiteral(
        "INSERT INTO NF_SAIDA_ITEM (EMPRESA, NUMERO, ITEM, PRODUTO, QTD, ALIQUOTA, CFOP, CST_ICMS, CST_PIS, CST_COFINS, "
        "CST_IPI, ALIQUOTA_ICMS, ALIQUOTA_PIS, ALIQUOTA_COFINS, ALIQUOTA_IPI, ALIQUOTA_SUBSTITUICAO, BASE_CALCULO_ICMS, "
        "BASE_CALCULO_PIS, BASE_CALCULO_COFINS, BASE_CALCULO_ST, BASE_CALCULO_IPI, VALOR, DESCONTO, TOTAL) VALUES "
        "(:EMPRESA, :NUMERO, :ITEM, :PRODUTO, :QTD, :ALIQUOTA, :CFOP, :CST_ICMS, :CST_PIS, :CST_COFINS, 99, "
        ":ALIQUOTA_ICMS, :ALIQUOTA_PIS, :ALIQUOTA_COFINS, 0, 0, :BASE_ICMS, :BASE_PIS, :BASE_COFINS, 0, 0, :VALOR, 0, "
        ":TOTAL)"));
    int item = 0;
    for (const QStringList &l : d.itens) {
        ++item; // a skipped row keeps its place in the numbering
        const int produto = l[ColCodigo].toInt();
        // With product codes 7, 0 and 9 the rows stored are items 1 and 3, which keeps them in
        // line with the item numbers of the XML.
        if (produto == 0)
            continue;
        const ItemSaida v = CalcularItemSaida(l);
        // CST_IPI is missing from the map because the statement has it fixed at 99. As in the
        // inbound loop, cad.aliquota may create the row for a rate seen for the first time.
        const QVariantMap valores{
            {QStringLiteral("EMPRESA"), empresa}, {QStringLiteral("NUMERO"), numero}, {QStringLiteral("ITEM"), item},
            {QStringLiteral("PRODUTO"), produto}, {QStringLiteral("QTD"), dv(v.qtd)},
            {QStringLiteral("ALIQUOTA"), cad.aliquota(v.aliquotaDocumento)}, {QStringLiteral("CFOP"), v.cfop},
            {QStringLiteral("CST_ICMS"), v.cstIcms}, {QStringLiteral("CST_PIS"), v.cstPis},
            {QStringLiteral("CST_COFINS"), v.cstCofins}, {QStringLiteral("ALIQUOTA_ICMS"), dv(v.aliquotaIcms)},
            {QStringLiteral("ALIQUOTA_PIS"), dv(v.aliquotaPis)}, {QStringLiteral("ALIQUOTA_COFINS"), dv(v.aliquotaCofins)},
            {QStringLiteral("BASE_ICMS"), dv(v.baseIcms)}, {QStringLiteral("BASE_PIS"), dv(v.basePis)},
            {QStringLiteral("BASE_COFINS"), dv(v.baseCofins)}, {QStringLiteral("VALOR"), dv(v.valor)},
            {QStringLiteral("TOTAL"), dv(v.total)}};
        executarCom(ins, valores);
    }
    r.situacao = SituacaoArquivo::Importado;
    r.numero = numero;
    r.mensagem = QStringLiteral("Nota fiscal de saída importada: %1").arg(numero);
    return r;
}

Decimal absoluto(const Decimal &v) { return v.sign() < 0 ? -v : v; }
// Turns a tax code from the file into a number: "00" and a blank text both give 0, "060" gives 60
// and "500" stays 500.
int cst(const QString &s) { return SomenteNumeros(PadL(s.trimmed(), 3, QLatin1Char('0'))).toInt(); }

} // namespace

// ---------------------------------------------------------------- public

AutorImportacao AutorImportacao::atual()
{
    // One snapshot of user, terminal and clock. The caller passes it down, so the invoice and its
    // payable carry the same date and time even when the work is repeated after a conflict.
    return {UsuarioAtual, NomeTerminal, QDate::currentDate(), QTime::currentTime()};
}

ParametrosImportacao ParametrosDaEmpresa(Connection &c, int empresa, const QDate &dataFinal)
{
    ParametrosImportacao p;
    auto q = abrirP(c,
                   QStringLiteral("SELECT UTILIZAR_CONJUNTO, PASTA_XML_ENTRADA, TRANSACAO, FORMAPGTO, ESPECIE, "
                                  "GRUPO_TRIBUTACAO, CFOP, ALIQUOTA, PLANO_PAGAR FROM EMPRESA WHERE EMPRESA = :EMPRESA"),
                   {{"EMPRESA", empresa}});
    // Set before the early return, so an unknown company still yields the given date along with
    // the struct's defaults.
    p.dataEntrada = dataFinal;
    if (q->IsEmpty())
        return p;
    // A column that is zero or negative counts as not configured, and the default already in the
    // struct stays.
    auto ou = [&](const char *campo, int padrao) {
        const int v = inteiro(*q, campo);
        return v > 0 ? v : padrao;
    };
    p.usarConjunto = texto(*q, "UTILIZAR_CONJUNTO").toUpper() == QLatin1String("S");
    p.pasta = texto(*q, "PASTA_XML_ENTRADA");
    p.transacao = ou("TRANSACAO", p.transacao);
    p.formaPgto = ou("FORMAPGTO", p.formaPgto);
    p.especie = ou("ESPECIE", p.especie);
    p.grupoTributacao = ou("GRUPO_TRIBUTACAO", p.grupoTributacao);
    p.cfop = ou("CFOP", p.cfop);
    p.aliquota = ou("ALIQUOTA", p.aliquota);
    // Copied as it is, without a default: zero is a valid answer, and gravarEntrada then turns to
    // the company's own account.
    p.planoContas = inteiro(*q, "PLANO_PAGAR");
    return p;
}

int FornecedorDoEmitente(Connection &c, const ParteXML &e)
{
    // Finds the supplier by the same document that Cadastros::fornecedor would use, but creates
    // nothing: 0 tells the caller that the supplier is not registered.
    const bool pessoa = e.CNPJ.trimmed().isEmpty() && !e.CPF.trimmed().isEmpty();
    auto q = abrirP(c,
                   pessoa ? QStringLiteral("SELECT FORNECEDOR FROM FORNECEDOR WHERE CPF = :DOC ORDER BY FORNECEDOR")
                          : QStringLiteral("SELECT FORNECEDOR FROM FORNECEDOR WHERE CNPJ = :DOC ORDER BY FORNECEDOR"),
                   {{"DOC", pessoa ? FormatarCPF(e.CPF.trimmed()) : FormatarCNPJ(e.CNPJ.trimmed())}});
    return q->IsEmpty() ? 0 : inteiro(*q, "FORNECEDOR");
}

QString ProdutoDaLinha(Connection &c, int empresa, int fornecedor, const QString &tipo, const QString &referencia)
{
    // An inbound row with a known supplier is searched among that supplier's products. In the
    // other cases, including an inbound row whose supplier is still unknown, the reference alone
    // decides within the company.
    auto q = tipo == QLatin1String("0") && fornecedor > 0
                 ? abrir(c,
                         QStringLiteral("SELECT PRODUTO FROM PRODUTO WHERE EMPRESA = :EMPRESA AND FORNECEDOR = "
                                        ":FORNECEDOR AND REFERENCIA = :REFERENCIA ORDER BY PRODUTO"),
                         {{"EMPRESA", empresa}, {"FORNECEDOR", fornecedor}, {"REFERENCIA", referencia.trimmed()}})
                 : abrir(c,
                         QStringLiteral("SELECT PRODUTO FROM PRODUTO WHERE EMPRESA = :EMPRESA AND REFERENCIA = "
                                        ":REFERENCIA ORDER BY PRODUTO"),
                         {{"EMPRESA", empresa}, {"REFERENCIA", referencia.trimmed()}});
    // The text is meant for display: "Novo" stands where the product code would be. Nothing is
    // created here.
    return q->IsEmpty() ? QStringLiteral("Novo") : QString::number(inteiro(*q, "PRODUTO"));
}

std::optional<RecusaImportacao> ValidarImportacao(Connection &c, int empresa, const DocumentoXML &d,
                                                  const ParametrosImportacao &p)
{
    const Empresa emp = empresaDe(c, empresa);
    Registros r(c, empresa);
    // The first check turns away a document the company issued itself, which belongs to the
    // outbound import; asking for a filled CNPJ keeps an emitter identified by CPF from matching a
    // company without one. For each parameter the test for a missing value precedes its register
    // lookup, so the user is asked to fill a field before being told that its code is unknown.
    return primeiraRecusa({
        {[&] { return !d.emitente.CNPJ.trimmed().isEmpty() && NormalizarCNPJ(d.emitente.CNPJ) == NormalizarCNPJ(emp.cnpj); },
         "Para importar nota fiscal de saída  clique no botão importação documentos !", ""},
        {[&] { return p.formaPgto <= 0; }, "Informe o plano de pagamento ! ", "txtPlano"},
        {[&] { return p.especie <= 0; }, "Informe a espécie ", "txtEspecie"},
        {[&] { return !r.plano(p.formaPgto); }, "Plano Pagamento não encontrado !", "txtPlano"},
        {[&] { return !r.especie(p.especie); }, "Espécie não encontrada !", "txtEspecie"},
        {[&] { return p.aliquota <= 0; }, "Informe a Aliquota do produto !", "txtAliquota"},
        {[&] { return p.cfop <= 0; }, "Informe a CFOP do produto !", "txtCFOP"},
        {[&] { return p.marca <= 0; }, "Informe a marca do produto !", "txtMarca"},
        {[&] { return p.grupo <= 0; }, "Informe a Grupo do Produto !", "txtGrupo"},
        {[&] { return !r.cfop(p.cfop); }, "CFOP Não Localizado !", "txtCFOP"},
        {[&] { return !r.aliquota(p.aliquota); }, "Aliquota Não Localizada !", "txtAliquota"},
        {[&] { return !r.marca(p.marca); }, "Marca Não Localizada !", "txtMarca"},
        {[&] { return !r.grupo(p.grupo); }, "Grupo Não Localizado !", "txtGrupo"},
        {[&] { return p.grupoTributacao <= 0; }, "Informe o grupo de tributação !!!", "txtGT"},
        {[&] { return p.transacao <= 0; }, "Informe a transação !!!", "txtTransacao"},
        {[&] { return !r.transacao(p.transacao); }, "Transação não cadastrada !!!", "txtTransacao"},
    });
}

ResultadoArquivoXML ImportarNFeEntrada(Connection &c, int empresa, const QByteArray &arquivo,
                                       const ParametrosImportacao &p, const AutorImportacao &a,
                                       ContadoresCadastro &contadores)
{
    // Collects a refusal met before the transaction starts. From there on the answer is the one
    // numaTransacao returns.
    ResultadoArquivoXML r;
    std::optional<Documento> doc = lerArquivo(arquivo, r);
    if (!doc)
        return r;
    // A valid cancellation passes the check but has no emitter or items to enter, so it is turned
    // away before the parameters are validated against it.
    if (doc->d.tipo == TipoArquivoXML::Cancelamento) {
        r.mensagem = QStringLiteral("O arquivo é um cancelamento de NF-e: use a importação de documentos.");
        return r;
    }
    // Runs outside the transaction, as it reads the parameters' registers and writes nothing. The
    // duplicate searches are left to gravarEntrada, under the company's lock.
    if (auto v = ValidarImportacao(c, empresa, doc->d, p)) {
        r.mensagem = v->mensagem;
        r.campo = v->campo;
        return r;
    }
    // The counters belong to the caller and may already hold the sums of earlier files, so the
    // starting values are kept here to return to.
    const ContadoresCadastro antes = contadores;
    ResultadoArquivoXML res = numaTransacao(c, [&] {
        // Each attempt starts from the same counts; otherwise the registers created by an undone
        // attempt would be counted again by the next.
        contadores = antes;
        Documento copia = *doc; // a repeated attempt starts from the file as read
        travarEmpresa(c, empresa);
        // The last argument makes a missing tax set stop the import, since the user is at hand to
        // correct one file.
        ResultadoArquivoXML w = gravarEntrada(c, empresa, copia, p, a, contadores, true);
        if (w.situacao == SituacaoArquivo::Importado)
            gravarParametrosEmpresa(c, empresa, p);
        return w;
    });
    // Does for the last attempt what the reset above does for the earlier ones: registers that
    // were rolled back must not show in the counts.
    if (res.situacao != SituacaoArquivo::Importado)
        contadores = antes;
    return res;
}

ResultadoPagar LancarContasPagar(Connection &c, int empresa, const DocumentoXML &d, const ParametrosPagar &p,
                                 const AutorImportacao &a)
{
    ResultadoPagar r;
    // Fills the outer result and returns a copy of it, so a refusal can be returned in one
    // statement from any point, the exception handlers included.
    auto falha = [&](const QString &m, const QString &campo) {
        r.mensagem = m;
        r.campo = campo;
        return r;
    };
    if (p.fornecedor <= 0)
        return falha(QStringLiteral("Informe o código do fornecedor !"), QStringLiteral("txtFornecedor"));
    if (p.planoContas <= 0)
        return falha(QStringLiteral("Informe o código do plano de contas !"), QStringLiteral("txtPagarPlanoContas"));
    if (p.plano <= 0)
        return falha(QStringLiteral("Informe o código do plano de pagamento !"), QStringLiteral("txtPagarPlano"));
    if (p.especie <= 0)
        return falha(QStringLiteral("Informe o código da espécie de pagamento !"), QStringLiteral("txtPagarEspecie"));
    if (!existe(c, QStringLiteral("SELECT FORNECEDOR FROM FORNECEDOR WHERE FORNECEDOR = :F"), {{"F", p.fornecedor}}))
        return falha(QStringLiteral("Atenção: Fornecedor Não Encontrado !"), QStringLiteral("txtFornecedor"));
    if (!existe(c, QStringLiteral("SELECT CODIGO FROM PLANO_CONTAS WHERE EMPRESA = :EMPRESA AND CODIGO = :C"),
                {{"EMPRESA", empresa}, {"C", p.planoContas}}))
        return falha(QStringLiteral("Atenção: Plano de Contas Não Encontrado !"), QStringLiteral("txtPagarPlanoContas"));
    // This result is read again after the search of ESPECIE below, which is possible because that
    // search runs a different SQL text.
    auto plano = abrirP(c, QStringLiteral("SELECT PARCELAS FROM FORMAPGTO WHERE FORMAPGTO = :F"), {{"F", p.plano}});
    if (plano->IsEmpty())
        return falha(QStringLiteral("Atenção: Plano de Pagamento Não Encontrado !"), QStringLiteral("txtPagarPlano"));
    if (!existe(c, QStringLiteral("SELECT ESPECIE FROM ESPECIE WHERE ESPECIE = :E"), {{"E", p.especie}}))
        return falha(QStringLiteral("Atenção: Espécie de Pagamento Não Encontrado !"), QStringLiteral("txtPagarEspecie"));
    // Compared before the test for an empty billing, so a document without instalments is reported
    // as not matching the plan; it reaches the message below just when the plan itself has 0
    // instalments.
    if (inteiro(*plano, "PARCELAS") != int(d.duplicatas.size()))
        return falha(QStringLiteral("Atenção o Plano de pagamento não confere com a quantidade de parcelas que esta no "
                                    "XML da Nota Fiscal !"),
                     QStringLiteral("txtPagarPlano"));
    if (d.duplicatas.empty())
        return falha(QStringLiteral("Lançamento não efetuado !!!"), {});
    try {
        return RepetirEmConflito(c, [&]() -> ResultadoPagar {
            TransactionScope ts(c);
            ResultadoPagar w;
            // Taken before gerarContasPagar looks for an existing title, so that two stations
            // entering the same invoice do not both create its payable.
            travarEmpresa(c, empresa);
            int existente = 0;
            w.pagar = gerarContasPagar(c, empresa, d, p, a, &existente);
            // An existing payable is not an error: ok stays false, but duplicado and the number
            // let the screen offer to open it. Returning before commit leaves the database
            // unchanged.
            if (existente) {
                w.duplicado = true;
                w.pagar = existente;
                w.mensagem = QStringLiteral("Atenção: O sistema verificou que essa nota fiscal já foi lançada !\r"
                                            "Lançamento:%1\rDeseja abrir o lançamento ?")
                                 .arg(existente);
                return w;
            }
            ts.commit();
            w.ok = true;
            w.mensagem = QStringLiteral("Foi gerado o lançamento: %1 no contas a pagar !!!\rFaça o lançamento na "
                                        "contabilidade a seguir.")
                             .arg(w.pagar);
            return w;
        });
    } catch (const Recusa &e) {
        return falha(e.mensagem, e.campo);
    } catch (const DbError &e) {
        return falha(QStringLiteral("Erro ao gravar: %1").arg(e.message()), {});
    }
}

std::optional<RecusaImportacao> ValidarImportacaoPasta(Connection &c, int empresa, const ParametrosImportacao &p)
{
    Registros r(c, empresa);
    // With tax sets in use, CFOP and rate come from the set or from the document, so the two
    // parameters are required just when sets are off.
    const bool taxas = !p.usarConjunto;
    // Meant to run once before a folder is read, as ImportarArquivoPasta does not check the
    // parameters itself. There is no check of the emitter here: a folder may mix purchases with
    // the company's own outbound documents, and each file is sorted when its turn comes.
    return primeiraRecusa({
        {[&] { return p.transacao <= 0; }, "Informe a transação ! ", "txtTransacao"},
        {[&] { return p.formaPgto <= 0; }, "Informe o plano de pagamento ! ", "txtPlano"},
        {[&] { return p.especie <= 0; }, "Informe a espécie ", "txtEspecie"},
        {[&] { return !r.grupo(p.grupo); }, "Grupo Não Localizado !", "txtGrupo"},
        {[&] { return !r.marca(p.marca); }, "Marca Não Localizada !", "txtMarca"},
        {[&] { return p.grupoTributacao <= 0; }, "Informe o grupo de tributação !!!", "txtGT"},
        {[&] { return !r.grupoTributacao(p.grupoTributacao); }, "Grupo de tributação não cadastrado !", "txtGT"},
        {[&] { return !r.transacao(p.transacao); }, "Transação não cadastrada !!!", "txtTransacao"},
        {[&] { return !r.plano(p.formaPgto); }, "Plano Pagamento não encontrado !", "txtPlano"},
        {[&] { return !r.especie(p.especie); }, "Espécie não encontrada !", "txtEspecie"},
        {[&] { return taxas && !r.aliquota(p.aliquota); }, "Aliquota não encontrada !", "txtAliquota"},
        {[&] { return taxas && !r.cfop(p.cfop); }, "CFOP não encontrado !", "txtCFOP"},
    });
}

// Imports one file of a folder and chooses the direction by itself. Unlike ImportarNFeEntrada it
// neither validates the parameters nor stores them as the company's defaults.
ResultadoArquivoXML ImportarArquivoPasta(Connection &c, int empresa, const QByteArray &arquivo,
                                         const ParametrosImportacao &p, const AutorImportacao &a,
                                         ContadoresCadastro &contadores)
{
    ResultadoArquivoXML r;
    std::optional<Documento> doc = lerArquivo(arquivo, r);
    if (!doc)
        return r;
    // A cancellation may come earlier in the folder than the invoice it cancels, and would then
    // find nothing to mark. It is flagged through cancelamento, so the caller can pass it to
    // ProcessarCancelamento once the other files are in.
    if (doc->d.tipo == TipoArquivoXML::Cancelamento) {
        r.situacao = SituacaoArquivo::SemEfeito;
        r.cancelamento = true;
        r.mensagem = QStringLiteral("Cancelamento: processado ao final.");
        return r;
    }
    // The type is decided with the company's CNPJ: "1" makes the file an outbound invoice, another
    // value an inbound one, and a blank one means there is nothing to import.
    const QString tipo = TipoDocumentoXML(doc->d, empresaDe(c, empresa).cnpj);
    if (tipo.isEmpty()) {
        r.situacao = SituacaoArquivo::SemEfeito;
        r.mensagem = QStringLiteral("Documento sem tipo de operação: nada a importar.");
        return r;
    }
    const ContadoresCadastro antes = contadores;
    ResultadoArquivoXML res = numaTransacao(c, [&] {
        // A conflict may make this run again, so the counters and the copy of the document are
        // renewed at the start of each attempt, before the products are resolved into it.
        contadores = antes;
        Documento copia = *doc;
        travarEmpresa(c, empresa);
        // The last argument of gravarEntrada is false here: a missing tax set yields a warning and
        // the document's own codes, so one product does not hold up a whole folder.
        return tipo == QLatin1String("1") ? gravarSaida(c, empresa, copia, p, a, contadores)
                                          : gravarEntrada(c, empresa, copia, p, a, contadores, false);
    });
    if (res.situacao != SituacaoArquivo::Importado)
        contadores = antes;
    return res;
}

ResultadoArquivoXML ProcessarCancelamento(Connection &c, int empresa, const QByteArray &arquivo)
{
    ResultadoArquivoXML r;
    std::optional<Documento> doc = lerArquivo(arquivo, r);
    if (!doc)
        return r;
    // Lets a caller pass a whole folder through: a file of another type is reported as without
    // effect and changes nothing.
    if (doc->d.tipo != TipoArquivoXML::Cancelamento) {
        r.situacao = SituacaoArquivo::SemEfeito;
        return r;
    }
    // The company's row is not taken here, as a single UPDATE does the work and no number is
    // drawn.
    return numaTransacao(c, [&] {
        ResultadoArquivoXML w;
        w.saida = true;
        // IS DISTINCT FROM also matches a column that is NULL, which a plain <> would leave out.
        // Since rows already cancelled are excluded, the count tells whether this call changed
        // anything. The key is the one lerArquivo took from the check, the key that was signed for
        // cancellation.
        const int n = executar(c,
                               QStringLiteral("UPDATE NF_SAIDA SET CANCELADA = 'S', SITUACAO_DOCUMENTO = 2 WHERE EMPRESA "
                                              "= :EMPRESA AND CHAVE = :CHAVE AND (CANCELADA IS DISTINCT FROM 'S' OR "
                                              "SITUACAO_DOCUMENTO IS DISTINCT FROM 2)"),
                               {{"EMPRESA", empresa}, {"CHAVE", doc->d.chave}});
        // Read after the update so that its result can separate the two cases of no change: an
        // invoice found was cancelled before, and none found means that the key is not among the
        // company's outbound invoices.
        w.numero = numeroPorChave(c, QStringLiteral("NF_SAIDA"), empresa, doc->d.chave);
        w.situacao = n > 0 ? SituacaoArquivo::Cancelado
                           : (w.numero ? SituacaoArquivo::JaImportado : SituacaoArquivo::SemEfeito);
        w.mensagem = n > 0 ? QStringLiteral("Nota fiscal %1 cancelada.").arg(w.numero)
                           : (w.numero ? QStringLiteral("Nota fiscal %1 já estava cancelada.").arg(w.numero)
                                       : QStringLiteral("Nenhuma nota fiscal de saída com a chave %1.").arg(doc->d.chave));
        return w;
    });
}

QString DiferencasEmpresa(Connection &c, int empresa, const ParteXML &e)
{
    // Compares the company's record with the emitter of a file, for the user to confirm before
    // AtualizarEmpresa. A blank text means no difference, or no such company.
    auto q = abrirP(c, QStringLiteral("SELECT RAZAO, FANTASIA, ENDERECO, NUMERO, BAIRRO, CNPJ, INSCRICAO FROM EMPRESA "
                                     "WHERE EMPRESA = :EMPRESA"),
                   {{"EMPRESA", empresa}});
    if (q->IsEmpty())
        return {};
    QStringList l;
    // Both sides are trimmed before comparing and in the text, so stray blanks do not count as a
    // difference. A line reads like "Bairro: CENTRO -> JARDIM", and the lines are joined by
    // carriage returns.
    auto linha = [&](const QString &rotulo, const QString &atual, const QString &novo) {
        if (atual.trimmed() != novo.trimmed())
            l << QStringLiteral("%1: %2 -> %3").arg(rotulo, atual.trimmed(), novo.trimmed());
    };
    linha(QStringLiteral("Razão"), texto(*q, "RAZAO"), e.xNome.toUpper());
    linha(QStringLiteral("Fantasia"), texto(*q, "FANTASIA"), e.xFant.toUpper());
    linha(QStringLiteral("Endereço"), texto(*q, "ENDERECO"), e.xLgr.toUpper());
    // The number goes through an int, as it does when it is stored: "00120" compares as "120", and
    // "S/N" as "0".
    linha(QStringLiteral("Número"), texto(*q, "NUMERO"), QString::number(SomenteNumeros(e.nro).left(9).toInt()));
    linha(QStringLiteral("Bairro"), texto(*q, "BAIRRO"), e.xBairro.toUpper());
    linha(QStringLiteral("I.E"), texto(*q, "INSCRICAO"), e.IE.toUpper());
    // Shown for information: AtualizarEmpresa does not write the CNPJ, it uses it to decide
    // whether the update may happen.
    linha(QStringLiteral("CNPJ"), texto(*q, "CNPJ"), FormatarCNPJ(e.CNPJ.trimmed()));
    return l.join(QLatin1Char('\r'));
}

ResultadoPagar AtualizarEmpresa(Connection &c, int empresa, const ParteXML &e)
{
    ResultadoPagar r;
    const Empresa emp = empresaDe(c, empresa);
    // The CNPJ is what ties the file to the company, so it is compared in normalised form and must
    // not be blank. Without this test another emitter's name and address could overwrite the
    // company's.
    if (e.CNPJ.trimmed().isEmpty() || NormalizarCNPJ(emp.cnpj) != NormalizarCNPJ(e.CNPJ)) {
        r.mensagem = QStringLiteral("O emitente do XML (CNPJ %1) não é a empresa %2 (CNPJ %3): os dados da empresa "
                                    "não foram alterados !!!")
                         .arg(FormatarCNPJ(e.CNPJ.trimmed()))
                         .arg(empresa)
                         .arg(emp.cnpj);
        return r;
    }
    try {
        // The values are recomputed from the emitter inside the lambda, which changes nothing
        // outside the database, so a repeated attempt needs no reset.
        RepetirEmConflito(c, [&] {
            TransactionScope ts(c);
            executarP(c,
                     QStringLiteral("UPDATE EMPRESA SET RAZAO = :RAZAO, FANTASIA = :FANTASIA, ENDERECO = :ENDERECO, "
                                    "NUMERO = :NUMERO, BAIRRO = :BAIRRO, INSCRICAO = :INSCRICAO WHERE EMPRESA = :EMPRESA"),
                     {{"RAZAO", e.xNome.trimmed().toUpper()}, {"FANTASIA", e.xFant.trimmed().toUpper()},
                      {"ENDERECO", e.xLgr.trimmed().toUpper()}, {"NUMERO", SomenteNumeros(e.nro).left(9).toInt()},
                      {"BAIRRO", e.xBairro.trimmed().toUpper()}, {"INSCRICAO", e.IE.trimmed().toUpper()},
                      {"EMPRESA", empresa}});
            ts.commit();
        });
    } catch (const DbError &err) {
        r.mensagem = QStringLiteral("Erro ao gravar: %1").arg(err.message());
        return r;
    }
    r.ok = true;
    r.mensagem = QStringLiteral("Empresa atualizada.");
    return r;
}

ItemEntrada CalcularItemEntrada(const QStringList &l, const RegraItemEntrada &r)
{
    // Works out one inbound item. It starts from the document's values and then takes one of three
    // paths: a tax set is in use but missing, a tax set was found, or sets are off and the
    // parameters decide. Quantity, unit value and total are the same on all three.
    ItemEntrada v;
    v.qtd = TrocaPonto(l[ColQuantidade]);
    const bool semQtd = v.qtd.isZero();
    // The file gives discount, IPI and substitution for the whole row, while the item stores a
    // unit value, hence the division. A zero quantity gives zero and so avoids dividing by it.
    auto porUnidade = [&](int col, int casas) {
        return semQtd ? Decimal() : TrocaPonto(l[col]).divide(v.qtd, casas);
    };
    const Decimal ipi = ArredondarDinheiro(porUnidade(ColValorIpi, 10));
    const Decimal st = ArredondarDinheiro(porUnidade(ColTotalST, 10));
    const Decimal desconto = porUnidade(ColDesconto, 4);
    v.cstDocumento = cst(l[ColCstIcms]);
    v.cstIcms = v.cstDocumento;
    v.cstPis = 73;
    v.cstCofins = 73;
    v.cstIpi = 49;
    v.aliquotaIcms = TrocaPonto(l[ColAliquotaIcms]);
    // Keeps the rate as printed before the paths below may clear aliquotaIcms; gravarEntrada finds
    // the ALIQUOTA code with it.
    v.aliquotaDocumento = v.aliquotaIcms;
    // The two steps of rounding are not the same as one: 10.12504 becomes 10.1250 and then 10.12,
    // while rounding it straight to two places would give 10.13.
    v.baseIcms = TrocaPonto(l[ColBcIcms]).round(4, Decimal::Rounding::HalfEven).round(2, Decimal::Rounding::HalfEven);
    v.cfop = l[ColCFOP].trimmed().toInt();
    // The unit value is what the item really costs. With quantity 10, price 5.00, discount 2.00,
    // IPI 3.00 and substitution 1.00 it is 5.00 - 0.20 + 0.30 + 0.10 = 5.20, and the total is
    // 52.00.
    v.valor = TrocaPonto(l[ColUnitario]) - desconto + ipi + st;
    v.total = ArredondarDinheiro(v.valor * v.qtd);

    // CFOP, ICMS code, rate and base were already taken from the document above; this path adds
    // its PIS and COFINS codes, bases and rates, which the other two paths do not fill.
    if (r.usarConjunto && !r.conjuntoEncontrado) {
        // the document's own values
        v.cstPis = cst(l[ColCstPis]);
        v.basePis = ArredondarDinheiro(TrocaPonto(l[ColBcPis]));
        v.aliquotaPis = TrocaPonto(l[ColAliquotaPis]);
        v.cstCofins = cst(l[ColCstCofins]);
        v.baseCofins = ArredondarDinheiro(TrocaPonto(l[ColBcCofins]));
        v.aliquotaCofins = TrocaPonto(l[ColAliquotaCofins]);
        v.cstIpi = 99;
        return v;
    }
    // The set replaces the CFOP and the three tax codes, while the ICMS rate and base stay those
    // of the document.
    if (r.usarConjunto) {
        v.cfop = r.conjuntoCfop;
        v.cstPis = r.conjuntoCstPis;
        v.cstCofins = r.conjuntoCstCofins;
        v.cstIcms = r.conjuntoCstIcms;
        return v;
    }
    // The test looks at the document's ICMS code, as no set has replaced it on this path. The CFOP
    // then depends on use and state: goods for resale from the same state get 1403, goods for own
    // use from another state 2407.
    if (v.cstIcms == 60 || v.cstIcms == 500) {
        // ICMS already charged by substitution
        v.cfop = r.usoConsumo ? (r.mesmoEstado ? 1407 : 2407) : (r.mesmoEstado ? 1403 : 2403);
        v.aliquotaIcms = Decimal();
        v.baseIcms = Decimal();
    } else {
        // Other items take the CFOP of the parameters, and their ICMS code is the ST of the chosen
        // ALIQUOTA. A zero rate there also clears the document's rate and base, in step with the
        // header in gravarEntrada.
        v.cfop = r.cfop;
        v.cstIcms = r.stAliquota;
        if (r.icmsAliquota.isZero()) {
            v.aliquotaIcms = Decimal();
            v.baseIcms = Decimal();
        }
    }
    // Without tax sets both codes end as 99, replacing the 73 set at the start, which remains on
    // none of the three paths.
    v.cstPis = 99;
    v.cstCofins = 99;
    return v;
}

ItemSaida CalcularItemSaida(const QStringList &l)
{
    // Works out one outbound item. The codes and rates are the document's own, without tax sets or
    // parameters, because the company itself issued the invoice.
    ItemSaida v;
    const Decimal qtd = TrocaPonto(l[ColQuantidade]);
    Decimal desconto = TrocaPonto(l[ColDesconto]);
    // A negative discount is ignored, as subtracting it would raise the price.
    if (desconto.sign() < 0)
        desconto = Decimal();
    // Turns the row's discount into a unit one with three places: 1.00 over a quantity of 3 gives
    // 0.333, so a price of 10.00 becomes 9.667 and the total 29.001 is stored as 29.00. The test
    // also keeps a zero quantity out of the division.
    if (qtd.sign() > 0 && desconto.sign() > 0)
        desconto = desconto.divide(qtd, 3, Decimal::Rounding::HalfEven);
    // Quantity, unit value and total are stored without sign, so a row with negative figures is
    // written with positive ones.
    v.qtd = absoluto(qtd);
    v.valor = absoluto(TrocaPonto(l[ColUnitario]) - desconto);
    v.total = ArredondarDinheiro(absoluto(v.valor * v.qtd));
    v.cfop = l[ColCFOP].trimmed().toInt();
    v.cstIcms = cst(l[ColCstIcms]);
    v.cstPis = cst(l[ColCstPis]);
    v.cstCofins = cst(l[ColCstCofins]);
    v.aliquotaIcms = TrocaPonto(l[ColAliquotaIcms]);
    // The sign is dropped for the search of the ALIQUOTA code, so a negative rate does not create
    // a row of its own.
    v.aliquotaDocumento = absoluto(v.aliquotaIcms);
    v.aliquotaPis = TrocaPonto(l[ColAliquotaPis]);
    v.aliquotaCofins = TrocaPonto(l[ColAliquotaCofins]);
    // Rounded to four places before it is rounded as money, in the same two steps as on the
    // inbound side.
    v.baseIcms = ArredondarDinheiro(TrocaPonto(l[ColBcIcms]).round(4, Decimal::Rounding::HalfEven));
    v.basePis = absoluto(ArredondarDinheiro(TrocaPonto(l[ColBcPis])));
    v.baseCofins = absoluto(ArredondarDinheiro(TrocaPonto(l[ColBcCofins])));
    return v;
}
