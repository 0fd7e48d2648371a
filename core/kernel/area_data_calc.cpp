/*
 * Fills the display fields of the area modules' datasets: names behind codes, totals and situation
 * texts, worked out for the record being calculated. InstalarCalculosDeArea pairs each dataset
 * with its extra fields and one calculation function, and declarar hands the pair to
 * InstalarCalculo. A calculation reads codes from its record, finds their rows through look-up
 * functions or the modules' fixed queries, and writes the results back to the record. The look-ups
 * re-open datasets shared by the whole program, and these may have calculations of their own, so
 * one look-up can move other datasets too. DigitoCFOP, TipoTransacao and ContaSelecionada are set
 * along the way, which makes the order of look-ups matter. The modules must exist before the
 * installation runs.
 */
#include "area_data_calc.h"

#include "area_data_modules.h"
#include "calc_fields.h"
#include "main_data_module.h"
#include "query_helpers.h"
#include "working_context.h"

#include "core/korvat/korvat.h"
#include "core/utils/identifiers.h"
#include "core/utils/text_routines.h"

#include <QDate>

#include <initializer_list>
#include <utility>

namespace {

// Reads the bytes as Latin-1, so it suits plain ASCII literals such as field names. An accented
// literal needs fromUtf8, as in semConjunto, or each accented letter would come out as two wrong
// characters.
QString L(const char *s) { return QString::fromLatin1(s); }

// ---------------------------------------------------------------- the record being calculated

QVariant valor(ClientDataSet &ds, const char *campo) { return ds.FieldByName(L(campo)).Value(); }
QString texto(ClientDataSet &ds, const char *campo) { return TextoDe(ds, L(campo)); }
long long inteiro(ClientDataSet &ds, const char *campo) { return InteiroDe(ds, L(campo)); }
Decimal decimal(ClientDataSet &ds, const char *campo) { return ValorDe(ds, L(campo)); }
// a code "not empty": present and not blank (0 counts as given)
bool informado(ClientDataSet &ds, const char *campo) { return !texto(ds, campo).trimmed().isEmpty(); }
void definir(ClientDataSet &ds, const char *campo, const QVariant &v) { Definir(ds, L(campo), v); }

// totals to 2 places, unit prices to 4, halves to the even neighbour
Decimal total(const Decimal &v) { return ArredondarDinheiro(v); }
// For example 1.23445 becomes 1.2344 and 1.23455 becomes 1.2346, since a half goes to the even
// last digit.
Decimal unitario(const Decimal &v) { return ArredondarDinheiro(v, 4); }

// The text of a one-letter situation, blank-filled to the width; a letter
// not in the list leaves the field empty.
QVariant situacao(const QString &letra, std::initializer_list<std::pair<const char *, const char *>> textos, int largura)
{
    // The record's letter is trimmed before the comparison, but case counts: "S " matches "S" and
    // "s" does not. With width 10, "N" gives "ABERTO" and four blanks; a text longer than the
    // width would be kept whole.
    for (const auto &[chave, nome] : textos)
        if (letra.trimmed() == QLatin1String(chave))
            return L(nome).leftJustified(largura, QLatin1Char(' '));
    // An invalid QVariant, not an empty string, is what tells Definir that there is no value.
    return {};
}

// ---------------------------------------------------------------- look-ups

// Stands for the dataset of a module not made: never opened, so it reads
// as empty.
ClientDataSet &nenhum()
{
    // One instance serves all the modules that are not made, so it must stay unopened and
    // unwritten: a row put here would turn up in every look-up that falls back to it.
    static ClientDataSet vazio;
    return vazio;
}

// re-opens a shared dataset of `modulo` by key and answers it for reading
template <class Modulo>
ClientDataSet &buscar(Modulo *modulo, ::Query Modulo::*sql, ClientDataSet Modulo::*cds, const QVariantList &chave)
{
    // The module pointer is tested on each call, so a calculation still works while another area's
    // module is missing; the names it would have found there are read from the empty dataset.
    if (!modulo)
        return nenhum();
    // This moves the module's own dataset, not a private copy. The reference answered shows the
    // new row until the next look-up of the same dataset, so callers must read what they need
    // before asking again. If the dataset has a calculation installed, that runs too and may move
    // further datasets.
    Consultar(modulo->*sql, modulo->*cds, chave);
    return modulo->*cds;
}

// Relies on the naming rule that dataset X of a module is fed by query SQL_X. Cliente, for
// instance, becomes buscar(VIVudorov, &RAVAzorudi::SQL_CLIENTE, &RAVAzorudi::CLIENTE, chave), with
// the module pointer read at the call and not at start-up.
#define ERP_BUSCA(funcao, modulo, classe, conjunto)                                     \
    ClientDataSet &funcao(const QVariantList &chave)                                    \
    {                                                                                   \
        return buscar(modulo, &classe::SQL_##conjunto, &classe::conjunto, chave);      \
    }
// The key must suit the table. Produto, EcfCadastro, Plano, ContaCorrente, Custo, Transacao,
// Imposto, Ajuste and Historico are called with company and code, the others with the code alone.
// Both shapes have the same C++ type, so the compiler won't notice a mix-up.
ERP_BUSCA(Cidade, VIVudorov, RAVAzorudi, CIDADE)
ERP_BUSCA(Cliente, VIVudorov, RAVAzorudi, CLIENTE)
ERP_BUSCA(Fornecedor, VIVudorov, RAVAzorudi, FORNECEDOR)
ERP_BUSCA(Transportador, VIVudorov, RAVAzorudi, TRANSPORTADOR)
ERP_BUSCA(Vendedor, VIVudorov, RAVAzorudi, VENDEDOR)
ERP_BUSCA(Especie, VIVudorov, RAVAzorudi, ESPECIE)
ERP_BUSCA(FormaPgto, VIVudorov, RAVAzorudi, FORMAPGTO)
ERP_BUSCA(Cfop, VIVudorov, RAVAzorudi, CFOP)
ERP_BUSCA(Aliquota, VIVudorov, RAVAzorudi, ALIQUOTA)
ERP_BUSCA(Produto, VIVudorov, RAVAzorudi, PRODUTO)
ERP_BUSCA(EcfCadastro, DMFaturamento, TDMFaturamento, ECF)
ERP_BUSCA(Plano, DMCaixa, TDMCaixa, PLANO)
ERP_BUSCA(ContaCorrente, DMCaixa, TDMCaixa, CONTA)
ERP_BUSCA(Custo, DMCaixa, TDMCaixa, CUSTO)
ERP_BUSCA(Transacao, DMEscrita, TDMEscrita, TRANSACAO)
ERP_BUSCA(GrupoTributacao, DMEscrita, TDMEscrita, GRUPO)
ERP_BUSCA(Modelo, DMEscrita, TDMEscrita, MODELO)
ERP_BUSCA(Serie, DMEscrita, TDMEscrita, SERIE)
ERP_BUSCA(Mensagem, DMEscrita, TDMEscrita, MENSAGEM)
ERP_BUSCA(St, DMEscrita, TDMEscrita, ST)
ERP_BUSCA(CstIcms, DMEscrita, TDMEscrita, ICMS)
ERP_BUSCA(CstPis, DMEscrita, TDMEscrita, PIS)
ERP_BUSCA(CstCofins, DMEscrita, TDMEscrita, COFINS)
ERP_BUSCA(CstIpi, DMEscrita, TDMEscrita, IPI)
ERP_BUSCA(Imposto, DMEscrita, TDMEscrita, IMPOSTO)
ERP_BUSCA(Operacao, DMEscrita, TDMEscrita, OPERACAO)
ERP_BUSCA(Ajuste, DMEscrita, TDMEscrita, AJUSTE)
ERP_BUSCA(Banco, DMCheque, TDMCheque, BANCO)
ERP_BUSCA(Historico, DMContabil, TDMContabil, HISTORICO)
#undef ERP_BUSCA

// a look-up of the working company's row of a company-keyed table
QVariantList daEmpresa(const QVariant &codigo) { return {EmpresaAtual, codigo}; }

// runs one of the modules' fixed queries; false when the module is not made
// or no row came
bool pesquisar(Query *consulta, const QVariantList &valores)
{
    // The null test comes first, so callers may pass the address of a query or nullptr. A true
    // result also tells them that the module exists and its query can be read.
    return consulta && AbrirConsultaSQL(*consulta, valores);
}
// Reads the row the query stands on, so it is called after pesquisar or AbrirConsultaSQL has
// answered true.
QString textoDaConsulta(const Query &q, const char *campo) { return dbvalue::toString(q.value(L(campo))); }

// a product of the working company with its unit's description
bool pesquisarProduto(ClientDataSet &ds)
{
    // On success the row stays in DMFaturamento->PESQUISA_PRODUTO, where the caller reads it. The
    // query is shared, so the next product search replaces that row.
    return pesquisar(DMFaturamento ? &DMFaturamento->PESQUISA_PRODUTO : nullptr, daEmpresa(valor(ds, "PRODUTO")));
}

// the city's description and state into the two fields
void cidade(ClientDataSet &ds, const char *codigo, const char *nome, const char *uf)
{
    // The name is written even when no city was found, which replaces an earlier text by whatever
    // the empty dataset reads as. `uf` may be null for records that take no state from here.
    ClientDataSet &c = Cidade({valor(ds, codigo)});
    definir(ds, nome, TextoDe(c, L("DESCRICAO")));
    if (uf)
        definir(ds, uf, TextoDe(c, L("UF")));
}

// ---------------------------------------------------------------- TDMFaturamento

void calcRomaneio(ClientDataSet &ds)
{
    // A record without a carrier skips the look-up, which also leaves the shared TRANSPORTADOR
    // dataset where it was.
    if (informado(ds, "TRANSPORTADOR"))
        definir(ds, "NOME_TRANSPORTADOR", TextoDe(Transportador({valor(ds, "TRANSPORTADOR")}), L("NOME")));
    // "S" gives "FATURADO" and two blanks, 10 characters in all; a letter other than N, S or E
    // leaves NOME_SITUACAO empty.
    definir(ds, "NOME_SITUACAO",
            situacao(texto(ds, "SITUACAO"), {{"N", "ABERTO"}, {"S", "FATURADO"}, {"E", "CANCELADO"}}, 10));
}

void calcPlaca(ClientDataSet &ds)
{
    // Shows the customer's FANTASIA, while calcNatureza, calcEcfCadastro, calcSaida and calcCheque
    // show RAZAO under the same field name NOME_CLIENTE.
    if (informado(ds, "CLIENTE"))
        definir(ds, "NOME_CLIENTE", TextoDe(Cliente({valor(ds, "CLIENTE")}), L("FANTASIA")));
}

void calcItemFormula(ClientDataSet &ds)
{
    if (!informado(ds, "PRODUTO"))
        return;
    // Both texts come from one look-up. The reference stays on this product because nothing
    // between the two reads opens PRODUTO again.
    ClientDataSet &p = Produto(daEmpresa(valor(ds, "PRODUTO")));
    definir(ds, "DESCRICAO", TextoDe(p, L("DESCRICAO")));
    definir(ds, "MEDIDA", TextoDe(p, L("MEDIDA")));
}

void calcNatureza(ClientDataSet &ds)
{
    // One line per code field: where the code is, which look-up resolves it, which column holds
    // the name and which field receives it. FORMAPGTO goes to NOME_PLANO, so the target can't be
    // derived from the code's name.
    struct Nome {
        const char *codigo;
        ClientDataSet &(*busca)(const QVariantList &);
        const char *coluna;
        const char *campo;
    };
    static const Nome nomes[] = {
        {"CFOP", Cfop, "DESCRICAO", "NOME_CFOP"},
        {"CFOP_SERVICO", Cfop, "DESCRICAO", "NOME_CFOP_SERVICO"},
        {"ESPECIE", Especie, "DESCRICAO", "NOME_ESPECIE"},
        {"CLIENTE", Cliente, "RAZAO", "NOME_CLIENTE"},
        {"VENDEDOR", Vendedor, "NOME", "NOME_VENDEDOR"},
        {"TRANSPORTADOR", Transportador, "NOME", "NOME_TRANSPORTADOR"},
        {"FORMAPGTO", FormaPgto, "DESCRICAO", "NOME_PLANO"},
    };
    // Codes of zero or below are skipped and their name fields stay unwritten. CFOP and
    // CFOP_SERVICO share one look-up dataset, which works because each name is copied out before
    // the next line of the table moves it.
    for (const Nome &n : nomes)
        if (inteiro(ds, n.codigo) > 0)
            definir(ds, n.campo, TextoDe(n.busca({valor(ds, n.codigo)}), L(n.coluna)));
}

void calcCidadeDaLista(ClientDataSet &ds) { cidade(ds, "CIDADE", "NOME", "UF"); }

void calcEcfCadastro(ClientDataSet &ds)
{
    // The three look-ups use different keys: the model and the customer go by code alone, the
    // transaction by working company and code. The transaction's own calculation also changes
    // DigitoCFOP and TipoTransacao.
    definir(ds, "NOME_MODELO", TextoDe(Modelo({valor(ds, "MODELO")}), L("DESCRICAO")));
    definir(ds, "NOME_TRANSACAO", TextoDe(Transacao(daEmpresa(valor(ds, "TRANSACAO"))), L("DESCRICAO")));
    definir(ds, "NOME_CLIENTE", TextoDe(Cliente({valor(ds, "CLIENTE")}), L("RAZAO")));
}

void calcEcfAliquota(ClientDataSet &ds)
{
    definir(ds, "DESCRICAO", TextoDe(Aliquota({valor(ds, "CODIGO")}), L("DESCRICAO")));
}

void calcZona(ClientDataSet &ds) { cidade(ds, "CIDADE", "NOME_CIDADE", "UF"); }

void calcFornecimento(ClientDataSet &ds)
{
    definir(ds, "NOME_FORNECEDOR", TextoDe(Fornecedor({valor(ds, "FORNECEDOR")}), L("FANTASIA")));
    // The supplier comes from a shared dataset but the product from a fixed query, so both product
    // names are left unwritten when the product is not found or DMFaturamento is not made.
    if (pesquisarProduto(ds)) {
        const Query &q = DMFaturamento->PESQUISA_PRODUTO;
        definir(ds, "NOME_PRODUTO", textoDaConsulta(q, "DESCRICAO"));
        definir(ds, "NOME_APLICACAO", textoDaConsulta(q, "APLICACAO"));
    }
}

void calcInventario(ClientDataSet &ds)
{
    if (pesquisarProduto(ds)) {
        const Query &q = DMFaturamento->PESQUISA_PRODUTO;
        definir(ds, "DESCRICAO", textoDaConsulta(q, "DESCRICAO"));
        definir(ds, "MEDIDA", textoDaConsulta(q, "MEDIDA"));
    }
    const Decimal estoque = decimal(ds, "ESTOQUE");
    // TOTAL is written for stock above zero; zero or negative stock leaves it unset and adds
    // nothing to a sum of the column. A stock of 3 at a PCUSTO of 1.115 makes 3.345, which rounds
    // to 3.34.
    if (estoque > Decimal(0))
        definir(ds, "TOTAL", QVariant::fromValue(total(estoque * decimal(ds, "PCUSTO"))));
}

// ---------------------------------------------------------------- TDMCaixa

void calcConta(ClientDataSet &ds)
{
    const long long plano = inteiro(ds, "PLANO_CONTAS");
    if (plano != 0)
        definir(ds, "NOME_CONTA", NomeProprioDe(Plano(daEmpresa(plano)), L("DESCRICAO")));
    // Done for account 0 as well, so that ContaSelecionada doesn't keep the previous record's
    // account. calcCaixa reaches this line too, through its ContaCorrente look-up, so calculating
    // a cash book row also changes ContaSelecionada.
    ContaSelecionada = int(plano);
}

void calcPlano(ClientDataSet &ds)
{
    // This calculation also runs when another one looks up an account, so a call to Plano can move
    // the CUSTO dataset.
    if (inteiro(ds, "CENTRO_CUSTO") != 0)
        definir(ds, "NOME_CUSTO", NomeProprioDe(Custo(daEmpresa(valor(ds, "CENTRO_CUSTO"))), L("DESCRICAO")));
    if (pesquisar(DMCaixa ? &DMCaixa->CONSULTA_REFERENCIAL : nullptr, {valor(ds, "CODIGO_REFERENCIAL")}))
        definir(ds, "NOME_REFERENCIAL", textoDaConsulta(DMCaixa->CONSULTA_REFERENCIAL, "DESCRICAO"));
}

void calcCaixa(ClientDataSet &ds)
{
    // PLANO is read before the bank account's own look-up moves it
    if (informado(ds, "PLANO_CONTAS")) {
        // `p` is read to the end of this block before anything else is looked up: ContaCorrente
        // below runs calcConta, which re-opens PLANO for the bank account's own account and would
        // change the row under `p`.
        ClientDataSet &p = Plano(daEmpresa(valor(ds, "PLANO_CONTAS")));
        definir(ds, "NOME_PLANO", NomeProprioDe(p, L("DESCRICAO")));
        definir(ds, "TIPO_CONTA", TextoDe(p, L("TIPO")));
        definir(ds, "CONTABILIZAR", L("S"));
        definir(ds, "CONTA_EXPORTACAO", InteiroDe(p, L("CONTA_EXPORTACAO")));
        definir(ds, "PADRAO", TextoDe(p, L("HISTORICO_PADRAO")));
        // This is the centre set on the account. NOME_CUSTO below is the name of the centre on the
        // cash book record itself, and the two may differ.
        definir(ds, "CODIGO_CUSTO", InteiroDe(p, L("CENTRO_CUSTO")));
    }
    if (informado(ds, "CONTA_CORRENTE"))
        definir(ds, "NOME_CC", NomeProprioDe(ContaCorrente(daEmpresa(valor(ds, "CONTA_CORRENTE"))), L("DESCRICAO")));
    if (inteiro(ds, "CENTRO_CUSTO") != 0)
        definir(ds, "NOME_CUSTO", NomeProprioDe(Custo(daEmpresa(valor(ds, "CENTRO_CUSTO"))), L("DESCRICAO")));
}

// ---------------------------------------------------------------- TDMEscrita

// first CFOP digit of an exit to a customer of state `uf`
void calcSaida(ClientDataSet &ds)
{
    // Comes before DigitoCFOP is set below. The transaction's calculation puts the first digit of
    // its TIPO_OPERACAO there, and for an invoice the digit worked out from the customer's state
    // has to be the last one written.
    definir(ds, "NOME_TRANSACAO", NomeProprioDe(Transacao(daEmpresa(valor(ds, "TRANSACAO"))), L("DESCRICAO")));
    // the situation codes are kept with two digits ("00" regular)
    const QString codigoSituacao = QStringLiteral("%1").arg(inteiro(ds, "SITUACAO_DOCUMENTO"), 2, 10, QLatin1Char('0'));
    // The code goes to the query as text, so the leading zero matters: 1 is searched as "01" and
    // 11 stays "11".
    if (pesquisar(DMEscrita ? &DMEscrita->SITUACAO_DOCUMENTO : nullptr, {codigoSituacao}))
        definir(ds, "NOME_SITUACAO", NomeProprio(textoDaConsulta(DMEscrita->SITUACAO_DOCUMENTO, "DESCRICAO")));
    const QDate emissao = DataDe(ds, L("EMISSAO"));
    if (emissao.isValid())
        definir(ds, "DIA_SEMANA", DiaSemana(emissao));
    // Stays empty when the invoice has no customer, and goes to DigitoCFOPDoEstado like that.
    QString ufCliente;
    if (informado(ds, "CLIENTE")) {
        ClientDataSet &c = Cliente({valor(ds, "CLIENTE")});
        ufCliente = TextoDe(c, L("NOME_UF"));
        definir(ds, "NOME_CLIENTE", NomeProprioDe(c, L("RAZAO")));
        // SAIDA_ITEM depends on this field: calcSaidaItem reads CLIENTE_UF from the loaded invoice
        // to find the tax set of each product.
        definir(ds, "CLIENTE_UF", ufCliente);
    }
    if (inteiro(ds, "FORMAPGTO") > 0)
        definir(ds, "NOME_PLANO", TextoDe(FormaPgto({valor(ds, "FORMAPGTO")}), L("DESCRICAO")));
    // The digits passed are the ones nomeOperacao reads as EXTERIOR, INTERESTADUAL and ESTADUAL,
    // in that order; their position in the call matters.
    DigitoCFOP = DigitoCFOPDoEstado(ufCliente, "7", "6", "5");
    if (informado(ds, "TRANSPORTADOR"))
        definir(ds, "NOME_TRANSPORTADOR", NomeProprioDe(Transportador({valor(ds, "TRANSPORTADOR")}), L("NOME")));
    if (informado(ds, "MODELO")) {
        ClientDataSet &m = Modelo({valor(ds, "MODELO")});
        // A model row with MODELO "55 " gives "MOD(55) " followed by its description.
        definir(ds, "NOME_MODELO",
                L("MOD(") + TextoDe(m, L("MODELO")).trimmed() + L(") ") + NomeProprioDe(m, L("DESCRICAO")));
    }
    if (informado(ds, "SERIE"))
        definir(ds, "NOME_SERIE", NomeProprioDe(Serie({valor(ds, "SERIE")}), L("DESCRICAO")));
    // The answer is not used and no field is written. The call is there for its effect on the
    // shared MENSAGEM dataset, which is left opened on this invoice's message.
    if (informado(ds, "MENSAGEM"))
        Mensagem({valor(ds, "MENSAGEM")});
}

const QString &semConjunto()
{
    // Built on the first call and kept. The text is 30 characters long, and calcSaidaItem adds it
    // to a DESCRICAO declared with 70.
    static const QString marca = QStringLiteral(" - ") + QString::fromUtf8("Falta Conjunto Tributação !");
    return marca;
}

void calcSaidaItem(ClientDataSet &ds)
{
    // The discount is per unit, taken off before the quantity is applied. The total multiplies
    // this unrounded price and not the one shown in VALOR_COM_DESCONTO: a VALOR of 10.00, DESCONTO
    // of 1.25 and QTD of 3 give 8.75 and 26.25.
    const Decimal liquido = decimal(ds, "VALOR") - decimal(ds, "DESCONTO");
    definir(ds, "VALOR_COM_DESCONTO", QVariant::fromValue(unitario(liquido)));
    definir(ds, "TOTAL_CALCULADO", QVariant::fromValue(total(decimal(ds, "QTD") * liquido)));
    if (inteiro(ds, "PRODUTO") != 0) {
        // the invoice is the one loaded in SAIDA
        ClientDataSet &nota = DMEscrita ? DMEscrita->SAIDA : nenhum();
        Query *tributacao = DMEscrita ? &DMEscrita->SQL_TRIBUTACAO : nullptr;
        // The tax set depends on the product, the invoice's transaction and both states, and the
        // values must keep the order of the query's parameters. Transaction and customer state
        // come from SAIDA, so the invoice has to be loaded and calculated before its items.
        if (pesquisar(tributacao, {EmpresaAtual, valor(ds, "PRODUTO"), InteiroDe(nota, L("TRANSACAO")), EmpresaUF,
                                   TextoDe(nota, L("CLIENTE_UF"))})) {
            definir(ds, "DESCRICAO", NomeProprio(textoDaConsulta(*tributacao, "DESCRICAO")));
            definir(ds, "MEDIDA", NomeProprio(textoDaConsulta(*tributacao, "MEDIDA")));
            definir(ds, "PESO_BRUTO", tributacao->value(L("PESO_BRUTO")));
            definir(ds, "PESO_LIQUIDO", tributacao->value(L("PESO_LIQUIDO")));
            // GT is the tax group, taken from the tax set here and from the product's
            // GRUPO_TRIBUTACAO in the other branch.
            definir(ds, "GT", tributacao->value(L("GT")));
        } else {
            // Without a tax set the item still gets the product's own name and unit, with the mark
            // of semConjunto to tell the user. The two weights come from the tax query alone and
            // are not written here.
            ClientDataSet &p = Produto(daEmpresa(valor(ds, "PRODUTO")));
            definir(ds, "DESCRICAO", NomeProprioDe(p, L("DESCRICAO")) + semConjunto());
            definir(ds, "MEDIDA", NomeProprioDe(p, L("NOME_MEDIDA")));
            definir(ds, "GT", InteiroDe(p, L("GRUPO_TRIBUTACAO")));
        }
    }
    if (inteiro(ds, "ALIQUOTA") != 0)
        definir(ds, "NOME_ALIQUOTA", NomeProprioDe(Aliquota({valor(ds, "ALIQUOTA")}), L("DESCRICAO")));
}

void calcSaidaServico(ClientDataSet &ds)
{
    if (VIVudorov) {
        // the service register belongs to the services area; read here directly
        ::Query servico(&VIVudorov->CONEXAO);
        // Runs for each record calculated, on a query local to this function, so no shared dataset
        // moves.
        servico.setSQL(QStringLiteral("SELECT DESCRICAO FROM SERVICO WHERE SERVICO = :SERVICO"));
        if (AbrirConsultaSQL(servico, {valor(ds, "SERVICO")}))
            definir(ds, "DESCRICAO", NomeProprio(textoDaConsulta(servico, "DESCRICAO")));
    }
    // Kept unrounded because both totals start from it; each is rounded once, at the end. With
    // VALOR 110, DESCONTO 10, QTD 2 and ISS 5, it is 200, TOTAL is 200.00 and TOTAL_ISS is 200 x 5
    // x 0.01 = 10.00.
    const Decimal bruto = (decimal(ds, "VALOR") - decimal(ds, "DESCONTO")) * decimal(ds, "QTD");
    definir(ds, "TOTAL", QVariant::fromValue(total(bruto)));
    definir(ds, "TOTAL_ISS", QVariant::fromValue(total(decimal(ds, "ISS") * bruto * Decimal::fromScaled(1, 2))));
}

void calcSaidaEscrita(ClientDataSet &ds)
{
    // CST_ICMS is looked up in the ST table here, whereas calcConjunto resolves a field of the
    // same name in the ICMS table.
    definir(ds, "NOME_CST", NomeProprioDe(St({valor(ds, "CST_ICMS")}), L("DESCRICAO")));
    definir(ds, "NOME_CFOP", NomeProprioDe(Cfop({valor(ds, "CFOP")}), L("DESCRICAO")));
}

void calcMaquina(ClientDataSet &ds)
{
    // Opens ECF of DMFaturamento, the register of machines, not the DMEscrita.ECF being
    // calculated. That register's calculation moves MODELO, TRANSACAO and CLIENTE in turn.
    if (inteiro(ds, "ECF") != 0)
        definir(ds, "NOME_MAQUINA", NomeProprioDe(EcfCadastro(daEmpresa(valor(ds, "ECF"))), L("DESCRICAO")));
    definir(ds, "NOME_DIA", DiaSemana(DataDe(ds, L("DATA"))));
    if (informado(ds, "MODELO"))
        definir(ds, "NOME_MODELO", NomeProprioDe(Modelo({valor(ds, "MODELO")}), L("DESCRICAO")));
    // Services, discounts and cancellations all come off the gross sale: 1000 - 50 - 20 - 30
    // leaves 900.00.
    definir(ds, "TOTAL_LIQUIDO", QVariant::fromValue(total(decimal(ds, "VENDA_BRUTA") - decimal(ds, "SERVICOS") -
                                                           decimal(ds, "DESCONTOS") - decimal(ds, "CANCELAMENTOS"))));
}

void calcMaquinaEscrita(ClientDataSet &ds)
{
    if (informado(ds, "CFOP"))
        definir(ds, "NOME_CFOP", NomeProprioDe(Cfop({valor(ds, "CFOP")}), L("DESCRICAO")));
}

void calcTransacao(ClientDataSet &ds)
{
    // The side effect other calculations count on: calcConjunto looks up a transaction and then
    // reads DigitoCFOP. Any look-up of TRANSACAO passes here, so both values belong to the
    // transaction calculated last.
    DigitoCFOP = texto(ds, "TIPO_OPERACAO").left(1);
    TipoTransacao = texto(ds, "TIPO").left(1);
    // the accounts of the transaction's own company
    const QVariant empresa = valor(ds, "EMPRESA");
    // Each name is copied out before the next look-up re-opens PLANO. The key is built by hand
    // because daEmpresa would put the working company in place of the record's own.
    definir(ds, "NOME_CONTA_DEBITO", NomeProprioDe(Plano({empresa, valor(ds, "CONTA_DEBITO")}), L("DESCRICAO")));
    definir(ds, "NOME_CONTA_CREDITO", NomeProprioDe(Plano({empresa, valor(ds, "CONTA_CREDITO")}), L("DESCRICAO")));
}

QString nomeOperacao(const QString &digito)
{
    // Entries and exits share a name: 1 and 5 are within the state, 2 and 6 between states, 3 and
    // 7 abroad. Any other digit, or none, gives a null text.
    if (digito == QLatin1String("1") || digito == QLatin1String("5"))
        return L("ESTADUAL");
    if (digito == QLatin1String("2") || digito == QLatin1String("6"))
        return L("INTERESTADUAL");
    if (digito == QLatin1String("3") || digito == QLatin1String("7"))
        return L("EXTERIOR");
    return {};
}

void calcConjunto(ClientDataSet &ds)
{
    definir(ds, "NOME_ORIGEM", NomeEstado(texto(ds, "UF_ORIGEM")));
    definir(ds, "NOME_DESTINO", NomeEstado(texto(ds, "UF_DESTINO")));
    // the transaction's look-up sets DigitoCFOP and TipoTransacao
    if (inteiro(ds, "TRANSACAO") > 0)
        definir(ds, "NOME_TRANSACAO", NomeProprioDe(Transacao(daEmpresa(valor(ds, "TRANSACAO"))), L("DESCRICAO")));
    if (inteiro(ds, "GRUPO") > 0)
        definir(ds, "NOME_GRUPO", NomeProprioDe(GrupoTributacao({valor(ds, "GRUPO")}), L("DESCRICAO")));
    // Has to stay below the transaction's look-up: a TIPO_OPERACAO starting with "6" leaves "6" in
    // DigitoCFOP, which gives INTERESTADUAL here.
    definir(ds, "NOME_OPERACAO", nomeOperacao(DigitoCFOP));
    if (inteiro(ds, "CFOP") > 0)
        definir(ds, "NOME_CFOP", NomeProprioDe(Cfop({valor(ds, "CFOP")}), L("DESCRICAO")));
    if (informado(ds, "ALIQUOTA"))
        definir(ds, "NOME_ALIQUOTA", NomeProprioDe(Aliquota({valor(ds, "ALIQUOTA")}), L("DESCRICAO")));
    if (informado(ds, "CST_ICMS"))
        definir(ds, "NOME_ICMS", NomeProprioDe(CstIcms({valor(ds, "CST_ICMS")}), L("DESCRICAO")));
    definir(ds, "NOME_PIS", NomeProprioDe(CstPis({valor(ds, "CST_PIS")}), L("DESCRICAO")));
    definir(ds, "NOME_COFINS", NomeProprioDe(CstCofins({valor(ds, "CST_COFINS")}), L("DESCRICAO")));
    definir(ds, "NOME_IPI", NomeProprioDe(CstIpi({valor(ds, "CST_IPI")}), L("DESCRICAO")));
    Query *grupoRfb = DMEscrita_Saida ? &DMEscrita_Saida->GRUPO : nullptr;
    // At most the first 8 characters of TABELA_RFB are used as the table's key, with outer blanks
    // removed, so "ABC     rest" is searched as "ABC".
    if (pesquisar(grupoRfb, {texto(ds, "TABELA_RFB").left(8).trimmed(), valor(ds, "GRUPO_RFB")}))
        definir(ds, "NOME_GRUPO_RFB", NomeProprio(textoDaConsulta(*grupoRfb, "DESCRICAO")));
}

void calcAcumulador(ClientDataSet &ds)
{
    definir(ds, "DESCRICAO", NomeProprioDe(Imposto(daEmpresa(valor(ds, "IMPOSTO"))), L("DESCRICAO")));
}

void calcApuracao(ClientDataSet &ds)
{
    // Serves both APURACAO and APURAR, which declare the same three fields; a field added here has
    // to be declared for both datasets.
    ClientDataSet &i = Imposto(daEmpresa(valor(ds, "IMPOSTO")));
    definir(ds, "IMPOSTO_NOME", NomeProprioDe(i, L("DESCRICAO")));
    definir(ds, "IMPOSTO_PERIODICIDADE", TextoDe(i, L("PERIODICIDADE")));
    definir(ds, "IMPOSTO_VENCIMENTO", QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
}

void calcAjuste(ClientDataSet &ds)
{
    // Zero means no tax and no operation was chosen, and the name is then left unwritten. The tax
    // is keyed by company, the operation by its code alone.
    if (inteiro(ds, "IMPOSTO") != 0)
        definir(ds, "NOME_IMPOSTO", NomeProprioDe(Imposto(daEmpresa(valor(ds, "IMPOSTO"))), L("DESCRICAO")));
    if (inteiro(ds, "OPERACAO") != 0)
        definir(ds, "NOME_OPERACAO", NomeProprioDe(Operacao({valor(ds, "OPERACAO")}), L("DESCRICAO")));
}

void calcLancamentoImposto(ClientDataSet &ds)
{
    // The adjustment's own calculation looks up its tax and operation, so this call can also move
    // the IMPOSTO and OPERACAO datasets.
    if (inteiro(ds, "AJUSTE") != 0)
        definir(ds, "NOME_AJUSTE", NomeProprioDe(Ajuste(daEmpresa(valor(ds, "AJUSTE"))), L("DESCRICAO")));
}

// ---------------------------------------------------------------- TDMEscrita_Saida

void calcFederal(ClientDataSet &ds)
{
    definir(ds, "NOME_IMPOSTO", NomeProprioDe(Imposto(daEmpresa(valor(ds, "IMPOSTO"))), L("DESCRICAO")));
    definir(ds, "NOME_CFOP", NomeProprioDe(Cfop({valor(ds, "CFOP")}), L("DESCRICAO")));
    // The record has a single CST field, and it is resolved in the PIS table.
    definir(ds, "NOME_CST", NomeProprioDe(CstPis({valor(ds, "CST")}), L("DESCRICAO")));
}

// ---------------------------------------------------------------- TDMCheque

void calcCheque(ClientDataSet &ds)
{
    const QDate vencimento = DataDe(ds, L("VENCIMENTO"));
    if (vencimento.isValid()) {
        const qint64 dias = QDate::currentDate().daysTo(vencimento);
        // A cheque due today has 0 days left and already reads "VENCIDO "; one due in 5 days reads
        // "5 DIAS ". An invalid due date leaves PRAZO unwritten.
        definir(ds, "PRAZO", dias <= 0 ? L("VENCIDO ") : QString::number(dias) + L(" DIAS "));
    }
    if (informado(ds, "BANCO"))
        definir(ds, "NOME_BANCO", NomeProprioDe(Banco({valor(ds, "BANCO")}), L("NOME")));
    if (informado(ds, "CLIENTE"))
        definir(ds, "NOME_CLIENTE", NomeProprioDe(Cliente({valor(ds, "CLIENTE")}), L("RAZAO")));
}

void calcLote(ClientDataSet &ds)
{
    definir(ds, "NOME_SITUACAO", situacao(texto(ds, "SITUACAO"), {{"N", "PENDENTE"}, {"S", "APROVADO"}}, 12));
}

void calcItemLote(ClientDataSet &ds)
{
    // A line with no cheque yet keeps its calculated fields unwritten, and so does one whose
    // cheque is not found.
    if (inteiro(ds, "CHEQUE") == 0)
        return;
    Query *cheque = DMCheque ? &DMCheque->CONSULTA_CHEQUE : nullptr;
    if (!pesquisar(cheque, daEmpresa(valor(ds, "CHEQUE"))))
        return;
    definir(ds, "BANCO", NomeProprio(textoDaConsulta(*cheque, "NOME_BANCO")));
    // Amount, date and customer code pass on as the query's own values, without going through
    // text, to match the value, date and integer fields declared for the item.
    definir(ds, "VALOR", cheque->value(L("VALOR")));
    definir(ds, "VENCIMENTO", cheque->value(L("VENCIMENTO")));
    definir(ds, "CLIENTE", cheque->value(L("CLIENTE")));
    definir(ds, "NOME_CLIENTE", NomeProprio(textoDaConsulta(*cheque, "NOME_CLIENTE")));
    definir(ds, "TITULAR", NomeProprio(textoDaConsulta(*cheque, "TITULAR")));
}

// ---------------------------------------------------------------- TDMContabil

void calcContabil(ClientDataSet &ds)
{
    struct Lado {
        const char *conta, *numero, *nome;
    };
    // The two sides of an entry go through the same steps one after the other, so the second Plano
    // call may re-open the dataset once the first side's number and name are copied. An entry with
    // one account filled gets that side alone.
    for (const Lado &l : {Lado{"CONTA_DEVEDORA", "NOME_CD", "NOME_DEBITO"}, Lado{"CONTA_CREDORA", "NOME_CC", "NOME_CREDITO"}}) {
        if (inteiro(ds, l.conta) == 0)
            continue;
        ClientDataSet &p = Plano(daEmpresa(valor(ds, l.conta)));
        definir(ds, l.numero, TextoDe(p, L("CONTA")));
        definir(ds, l.nome, TextoDe(p, L("DESCRICAO")));
    }
}

void calcContador(ClientDataSet &ds) { cidade(ds, "MUNICIPIO", "NOME_CIDADE", nullptr); }

void calcResponsavel(ClientDataSet &ds) { cidade(ds, "CIDADE", "NOME_CIDADE", nullptr); }

void calcLancamentoPadrao(ClientDataSet &ds)
{
    // Debit and credit both use the shared PLANO dataset; nesting the look-up in the write makes
    // sure the debit name is taken before the credit look-up moves it.
    definir(ds, "NOME_DEBITO", TextoDe(Plano(daEmpresa(valor(ds, "CONTA_DEBITO"))), L("DESCRICAO")));
    definir(ds, "NOME_CREDITO", TextoDe(Plano(daEmpresa(valor(ds, "CONTA_CREDITO"))), L("DESCRICAO")));
    definir(ds, "NOME_HISTORICO", TextoDe(Historico(daEmpresa(valor(ds, "HISTORICO"))), L("DESCRICAO")));
}

// ---------------------------------------------------------------- TDMConfig

void calcConfig(ClientDataSet &ds)
{
    ClientDataSet &c = Cidade({valor(ds, "CIDADE")});
    // Unlike cidade(), this writes nothing when the city is not found.
    if (Encontrado(c))
        definir(ds, "NOME_CIDADE", NomeProprioDe(c, L("DESCRICAO")));
}

// ---------------------------------------------------------------- declarations

CampoCalculado T(const char *nome, int tamanho) { return CampoTexto(nome, tamanho); }
// Text fields declare a width through T; value, integer and date fields take a name alone.
CampoCalculado V(const char *nome) { return CampoValor(nome); }
CampoCalculado I(const char *nome) { return CampoInteiro(nome); }
CampoCalculado D(const char *nome) { return CampoData(nome); }

// One row of the installation table. The calculation is a plain function pointer and carries no
// state, so whatever it needs beyond the record comes from the modules and the shared globals.
struct Declaracao {
    const char *nome; // "<module>.<dataset>"
    // Null when the module was not made, in which case declarar skips the row.
    ClientDataSet *conjunto;
    std::vector<CampoCalculado> campos;
    // The look-up datasets the calculation re-opens directly. Fixed queries such as
    // PESQUISA_PRODUTO are not listed, nor are datasets moved by the calculation of a dataset
    // looked up.
    std::vector<const char *> consulta;
    void (*calcular)(ClientDataSet &);
};

void declarar(const Declaracao &d)
{
    // Lets an installation with some modules missing go on with the rest.
    if (!d.conjunto)
        return;
    DeclaracaoCalculo c;
    c.nome = L(d.nome);
    c.campos = d.campos;
    for (const char *n : d.consulta)
        c.consulta << L(n);
    c.calcular = d.calcular;
    // The declaration is moved, so `c` must not be used after this call.
    InstalarCalculo(*d.conjunto, std::move(c));
}

template <class Modulo>
ClientDataSet *de(Modulo *modulo, ClientDataSet Modulo::*cds)
{
    // The address points into the module itself, so it holds for as long as that module lives.
    return modulo ? &(modulo->*cds) : nullptr;
}

} // namespace

// Call it once the modules are made: a dataset whose module is still null is passed over, and
// creating the module later doesn't install its calculation.
void InstalarCalculosDeArea()
{
    using F = TDMFaturamento;
    using C = TDMCaixa;
    using E = TDMEscrita;
    using Q = TDMCheque;
    using K = TDMContabil;
    // Built anew on each call and not static, because the entries take the module pointers as they
    // are now. When a calculation gains a field, add it to its row with a width that fits; when it
    // gains a look-up, add that dataset to the list of names.
    const Declaracao declaracoes[] = {
        // sales support tables
        {"DMFaturamento.ROMANEIO", de(DMFaturamento, &F::ROMANEIO),
         {T("NOME_SITUACAO", 30), T("NOME_TRANSPORTADOR", 50), V("CAPACIDADE")},
         {"VIVudorov.TRANSPORTADOR"}, calcRomaneio},
        {"DMFaturamento.PLACA", de(DMFaturamento, &F::PLACA), {T("NOME_CLIENTE", 50)}, {"VIVudorov.CLIENTE"}, calcPlaca},
        {"DMFaturamento.ITEM_FORMULA", de(DMFaturamento, &F::ITEM_FORMULA),
         {T("DESCRICAO", 50), T("MEDIDA", 20), V("TOTAL")}, {"VIVudorov.PRODUTO"}, calcItemFormula},
        {"DMFaturamento.NATUREZA", de(DMFaturamento, &F::NATUREZA),
         {T("NOME_CFOP", 100), T("NOME_ESPECIE", 100), T("NOME_TRANSPORTADOR", 100), T("NOME_PLANO", 100),
          T("NOME_VENDEDOR", 50), T("NOME_CLIENTE", 50), T("NOME_CFOP_SERVICO", 50)},
         {"VIVudorov.CFOP", "VIVudorov.ESPECIE", "VIVudorov.CLIENTE", "VIVudorov.VENDEDOR", "VIVudorov.TRANSPORTADOR",
          "VIVudorov.FORMAPGTO"},
         calcNatureza},
        {"DMFaturamento.ROTA_CIDADE", de(DMFaturamento, &F::ROTA_CIDADE), {T("NOME", 50), T("UF", 2)},
         {"VIVudorov.CIDADE"}, calcCidadeDaLista},
        {"DMFaturamento.REGIAO_CIDADE", de(DMFaturamento, &F::REGIAO_CIDADE), {T("NOME", 50), T("UF", 2)},
         {"VIVudorov.CIDADE"}, calcCidadeDaLista},
        {"DMFaturamento.ECF", de(DMFaturamento, &F::ECF),
         {T("NOME_CLIENTE", 50), T("NOME_TRANSACAO", 50), T("NOME_MODELO", 50)},
         {"DMEscrita.MODELO", "DMEscrita.TRANSACAO", "VIVudorov.CLIENTE"}, calcEcfCadastro},
        {"DMFaturamento.ECF_ALIQUOTA", de(DMFaturamento, &F::ECF_ALIQUOTA), {T("DESCRICAO", 50)},
         {"VIVudorov.ALIQUOTA"}, calcEcfAliquota},
        {"DMFaturamento.ZONA", de(DMFaturamento, &F::ZONA), {T("NOME_CIDADE", 50), T("UF", 2)}, {"VIVudorov.CIDADE"},
         calcZona},
        {"DMFaturamento.FORNECIMENTO", de(DMFaturamento, &F::FORNECIMENTO),
         {T("NOME_FORNECEDOR", 60), T("NOME_PRODUTO", 70), T("NOME_APLICACAO", 100)}, {"VIVudorov.FORNECEDOR"},
         calcFornecimento},
        {"DMFaturamento.INVENTARIO", de(DMFaturamento, &F::INVENTARIO),
         {T("DESCRICAO", 100), T("MEDIDA", 20), V("TOTAL")}, {}, calcInventario},
        // bank accounts, chart of accounts and the cash book
        {"DMCaixa.CONTA", de(DMCaixa, &C::CONTA), {T("NOME_CONTA", 100)}, {"DMCaixa.PLANO"}, calcConta},
        {"DMCaixa.PLANO", de(DMCaixa, &C::PLANO), {T("NOME_CUSTO", 100), T("NOME_REFERENCIAL", 100)},
         {"DMCaixa.CUSTO"}, calcPlano},
        {"DMCaixa.CAIXA", de(DMCaixa, &C::CAIXA),
         {T("DIA_SEMANA", 30), T("NOME_CC", 50), T("NOME_PLANO", 100), T("NOME_CUSTO", 100), T("PADRAO", 100),
          T("CONTABILIZAR", 1), T("TIPO_CONTA", 1), I("CONTA_EXPORTACAO"), I("CODIGO_CUSTO")},
         {"DMCaixa.PLANO", "DMCaixa.CONTA", "DMCaixa.CUSTO"}, calcCaixa},
        // outbound invoices and tax bookkeeping
        {"DMEscrita.SAIDA", de(DMEscrita, &E::SAIDA),
         {T("DIA_SEMANA", 20), T("NOME_CLIENTE", 100), T("NOME_MODELO", 100), T("NOME_CFOP", 50),
          T("NOME_TRANSPORTADOR", 50), T("NOME_SITUACAO", 50), T("NOME_SERIE", 50), T("NOME_TRANSACAO", 50),
          T("NOME_PLANO", 50), T("CLIENTE_UF", 2)},
         {"DMEscrita.TRANSACAO", "VIVudorov.CLIENTE", "VIVudorov.FORMAPGTO", "VIVudorov.TRANSPORTADOR",
          "DMEscrita.MODELO", "DMEscrita.SERIE", "DMEscrita.MENSAGEM"},
         calcSaida},
        {"DMEscrita.SAIDA_ITEM", de(DMEscrita, &E::SAIDA_ITEM),
         {V("VALOR_COM_DESCONTO"), V("TOTAL_CALCULADO"), V("PESO_BRUTO"), V("PESO_LIQUIDO"), T("DESCRICAO", 70),
          T("MEDIDA", 10), T("NOME_ALIQUOTA", 20), I("GT")},
         {"VIVudorov.PRODUTO", "VIVudorov.ALIQUOTA"}, calcSaidaItem},
        {"DMEscrita.SAIDA_SERVICO", de(DMEscrita, &E::SAIDA_SERVICO),
         {T("DESCRICAO", 70), V("TOTAL"), V("TOTAL_ISS")}, {}, calcSaidaServico},
        {"DMEscrita.SAIDA_ESCRITA", de(DMEscrita, &E::SAIDA_ESCRITA), {T("NOME_CST", 100), T("NOME_CFOP", 250)},
         {"DMEscrita.ST", "VIVudorov.CFOP"}, calcSaidaEscrita},
        {"DMEscrita.ECF", de(DMEscrita, &E::ECF),
         {V("TOTAL_LIQUIDO"), T("NOME_MODELO", 50), T("NOME_MAQUINA", 50), T("NOME_DIA", 20)},
         {"DMFaturamento.ECF", "DMEscrita.MODELO"}, calcMaquina},
        {"DMEscrita.ECF_MOV", de(DMEscrita, &E::ECF_MOV), {T("NOME_CFOP", 50)}, {"VIVudorov.CFOP"},
         calcMaquinaEscrita},
        {"DMEscrita.TRANSACAO", de(DMEscrita, &E::TRANSACAO),
         {T("NOME_EMPRESA", 100), T("NOME_CONTA_DEBITO", 100), T("NOME_CONTA_CREDITO", 100)}, {"DMCaixa.PLANO"},
         calcTransacao},
        {"DMEscrita.CONJUNTO", de(DMEscrita, &E::CONJUNTO),
         {T("NOME_IPI", 100), T("NOME_OPERACAO", 100), T("NOME_COFINS", 100), T("NOME_PIS", 100),
          T("NOME_ICMS", 100), T("NOME_TRANSACAO", 100), T("NOME_GRUPO", 100), T("NOME_NACIONALIDADE", 50),
          T("NOME_DESTINO", 50), T("NOME_ORIGEM", 50), T("NOME_ALIQUOTA", 50), T("NOME_GRUPO_RFB", 200),
          T("NOME_CFOP", 200)},
         {"DMEscrita.TRANSACAO", "DMEscrita.GRUPO", "VIVudorov.CFOP", "VIVudorov.ALIQUOTA", "DMEscrita.ICMS",
          "DMEscrita.PIS", "DMEscrita.COFINS", "DMEscrita.IPI"},
         calcConjunto},
        {"DMEscrita.ACUMULADOR", de(DMEscrita, &E::ACUMULADOR), {T("DESCRICAO", 60)}, {"DMEscrita.IMPOSTO"},
         calcAcumulador},
        {"DMEscrita.APURACAO", de(DMEscrita, &E::APURACAO),
         {T("IMPOSTO_NOME", 50), T("IMPOSTO_PERIODICIDADE", 20), T("IMPOSTO_VENCIMENTO", 10)},
         {"DMEscrita.IMPOSTO"}, calcApuracao},
        {"DMEscrita.APURAR", de(DMEscrita, &E::APURAR),
         {T("IMPOSTO_NOME", 50), T("IMPOSTO_PERIODICIDADE", 20), T("IMPOSTO_VENCIMENTO", 10)},
         {"DMEscrita.IMPOSTO"}, calcApuracao},
        {"DMEscrita.AJUSTE", de(DMEscrita, &E::AJUSTE), {T("NOME_OPERACAO", 100), T("NOME_IMPOSTO", 100)},
         {"DMEscrita.IMPOSTO", "DMEscrita.OPERACAO"}, calcAjuste},
        {"DMEscrita.LANCAMENTO", de(DMEscrita, &E::LANCAMENTO), {T("NOME_AJUSTE", 50)}, {"DMEscrita.AJUSTE"},
         calcLancamentoImposto},
        // federal taxes of outbound invoices
        {"DMEscrita_Saida.FEDERAL", de(DMEscrita_Saida, &TDMEscrita_Saida::FEDERAL),
         {T("NOME_IMPOSTO", 100), T("NOME_CST", 100), T("NOME_CFOP", 100)},
         {"DMEscrita.IMPOSTO", "VIVudorov.CFOP", "DMEscrita.PIS"}, calcFederal},
        // cheques
        {"DMCheque.CHEQUE", de(DMCheque, &Q::CHEQUE), {T("NOME_CLIENTE", 50), T("NOME_BANCO", 50), T("PRAZO", 30)},
         {"DMCheque.BANCO", "VIVudorov.CLIENTE"}, calcCheque},
        {"DMCheque.LOTE", de(DMCheque, &Q::LOTE), {T("NOME_SITUACAO", 30)}, {}, calcLote},
        {"DMCheque.ITEM", de(DMCheque, &Q::ITEM),
         {T("BANCO", 20), T("NOME_CLIENTE", 50), T("TITULAR", 50), V("VALOR"), D("VENCIMENTO"), I("CLIENTE")}, {},
         calcItemLote},
        // accounting
        {"DMContabil.CONTABIL", de(DMContabil, &K::CONTABIL),
         {T("NOME_CREDITO", 100), T("NOME_DEBITO", 100), T("NOME_CC", 30), T("NOME_CD", 30)}, {"DMCaixa.PLANO"},
         calcContabil},
        {"DMContabil.RESPONSAVEL", de(DMContabil, &K::RESPONSAVEL), {T("NOME_CIDADE", 50), T("NOME_CIDADE_UF", 2)},
         {"VIVudorov.CIDADE"}, calcResponsavel},
        {"DMContabil.CONTADOR", de(DMContabil, &K::CONTADOR), {T("NOME_CIDADE", 50), T("CIDADE_UF", 2)},
         {"VIVudorov.CIDADE"}, calcContador},
        {"DMContabil.LANCAMENTO", de(DMContabil, &K::LANCAMENTO),
         {T("NOME_HISTORICO", 100), T("NOME_CREDITO", 100), T("NOME_DEBITO", 100)},
         {"DMCaixa.PLANO", "DMContabil.HISTORICO"}, calcLancamentoPadrao},
        // the installation's row
        {"DMConfig.CONFIG", de(DMConfig, &TDMConfig::CONFIG), {T("NOME_CIDADE", 50), T("NOME_SEGMENTO", 50)},
         {"VIVudorov.CIDADE"}, calcConfig},
    };
    for (const Declaracao &d : declaracoes)
        declarar(d);
}
