// The XML import on the database (the lookup data module TDMXML): from a
// document read by nfe_xml_reader.h, the registration of what it points to
// and is missing (supplier or customer, carrier, cities, products with
// their units, ICMS rates, model, series), the inbound invoice with its
// items and the payables of its billing, the outbound invoice of the
// company's own document (bulk import) and the cancellation of an outbound
// invoice by its key.
//
// One file is one user action and one transaction: before anything is
// written the file is checked (schema and signature, nfe_file_check.h);
// then partners, products, the invoice, its items and its payables are
// written together or not at all, and a file already imported (same key,
// or same supplier and number) writes nothing. The working company's row
// is taken first in every import, so two workstations importing the same
// file one after the other (or at once) import it once. Nothing here shows
// a box: the form asks first and shows the texts that come back.
#pragma once
#pragma GCC visibility push(default)

#include "nfe_xml_reader.h"

#include "core/data/decimal.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>

#include <optional>

class Connection;

// the import parameters of the form, each a register code
struct ParametrosImportacao {
    int transacao = 1;
    int formaPgto = 1;
    int especie = 1;
    int grupoTributacao = 1;
    QString ufOrigem = QStringLiteral("SP");
    QString ufDestino = QStringLiteral("SP");
    bool usoConsumo = false;
    int cfop = 1102;
    int aliquota = 1;
    QDate dataEntrada;
    int marca = 1;
    int grupo = 1;
    Decimal margem = Decimal(100);
    bool usarConjunto = false; // take CFOP and CSTs from the company's tax sets
    QString pasta;             // the folder of the inbound XML files
    // the payables of the billing: the chart account of the expense (the
    // company's PLANO_PAGAR when 0)
    int planoContas = 0;
};

// who imports, and the workstation's clock
struct AutorImportacao {
    QString usuario, terminal;
    QDate hoje;
    QTime agora;
    static AutorImportacao atual();
};

// rows created, as the form's box "Cadastros" shows them
struct ContadoresCadastro {
    int clientes = 0, produtos = 0, cidades = 0, transportadores = 0;
};

// a refusal of the checks: its text and the field the cursor goes to
struct RecusaImportacao {
    QString mensagem;
    QString campo; // objectName of the form's field, empty for none
};

enum class SituacaoArquivo {
    Importado,   // written now
    JaImportado, // already in the system: nothing written
    Cancelado,   // a cancellation marked its outbound invoice
    SemEfeito,   // nothing to write from it (a cancellation of an unknown invoice, a file without kind)
    Recusado,    // refused with its reason: nothing written
};

struct ResultadoArquivoXML {
    SituacaoArquivo situacao = SituacaoArquivo::Recusado;
    QString mensagem;      // the reason, or the box to show
    QString campo;         // where the cursor goes after a refusal
    bool saida = false;    // written as an outbound invoice (NF_SAIDA)
    int numero = 0;        // the invoice written or found (NUMERO)
    int pagar = 0;         // the payable of its billing, 0 none
    int fornecedor = 0;    // the supplier registered or found
    QStringList avisos;    // the error list: bar-code and tax-set findings
    QStringList semConjunto; // the products without tax set (the product list)
    bool cancelamento = false; // the file is a cancellation (the bulk import processes it last)
};

// the company's defaults for the parameters (ConfigurarParametroEmpresa);
// "Data Entrada" takes `dataFinal`
ParametrosImportacao ParametrosDaEmpresa(Connection &c, int empresa, const QDate &dataFinal);

// The supplier whose CNPJ (or, for a person, CPF) is the emitter's, 0 when none
int FornecedorDoEmitente(Connection &c, const ParteXML &emitente);
// what the reading shows in the grid's column 0 for an item: the product
// code found ("select ... by supplier and reference", or by reference
// alone), or "Novo"
QString ProdutoDaLinha(Connection &c, int empresa, int fornecedor, const QString &tipo, const QString &referencia);

// the checks of "Cadastrar Nota Fiscal", in their order (Validar)
std::optional<RecusaImportacao> ValidarImportacao(Connection &c, int empresa, const DocumentoXML &d,
                                                  const ParametrosImportacao &p);

// "Cadastrar Nota Fiscal": the file as an inbound invoice (NF-e, NFC-e or
// CT-e of a third party) with its items, and the payables of its billing
// when it has one (each instalment as the document dates it; refused when
// the payment plan's number of instalments differs), together.
ResultadoArquivoXML ImportarNFeEntrada(Connection &c, int empresa, const QByteArray &arquivo,
                                       const ParametrosImportacao &p, const AutorImportacao &a,
                                       ContadoresCadastro &contadores);

// the fields of the billing tab
struct ParametrosPagar {
    int fornecedor = 0, planoContas = 0, plano = 0, especie = 0;
};
struct ResultadoPagar {
    bool ok = false;
    bool duplicado = false; // the document's payable exists: `pagar` is it
    int pagar = 0;
    QString mensagem;
    QString campo;
};
// "Lançar Contas Pagar": one payable of the document's instalments
ResultadoPagar LancarContasPagar(Connection &c, int empresa, const DocumentoXML &d, const ParametrosPagar &p,
                                 const AutorImportacao &a);

// the checks of "Importação NFe/NFCe | Saída" (the supervisor's right is
// the caller's)
std::optional<RecusaImportacao> ValidarImportacaoPasta(Connection &c, int empresa, const ParametrosImportacao &p);
// one file of the bulk import: the company's own outbound document as an
// outbound invoice, any other document as an inbound invoice; a
// cancellation file writes nothing here (ProcessarCancelamento)
ResultadoArquivoXML ImportarArquivoPasta(Connection &c, int empresa, const QByteArray &arquivo,
                                         const ParametrosImportacao &p, const AutorImportacao &a,
                                         ContadoresCadastro &contadores);
// a cancellation file: the company's outbound invoice of its key cancelled
ResultadoArquivoXML ProcessarCancelamento(Connection &c, int empresa, const QByteArray &arquivo);

// "Atualizar Emitirente": the company's name, trade name, address and state
// registration from the emitter's; refused (nothing written) when the
// emitter's CNPJ is not the company's: a file never changes who the
// company is
ResultadoPagar AtualizarEmpresa(Connection &c, int empresa, const ParteXML &emitente);
// the company's values beside the emitter's, for the question before it
QString DiferencasEmpresa(Connection &c, int empresa, const ParteXML &emitente);

// The values of one inbound item from its grid row (the item rules)
struct RegraItemEntrada {
    bool usoConsumo = false;
    bool mesmoEstado = true;   // supplier's state = company's
    int cfop = 0;              // the CFOP parameter
    Decimal icmsAliquota;      // ICMS of the "Aliquota ICMS" rate row
    int stAliquota = 0;        // ST of that row
    bool usarConjunto = false;
    bool conjuntoEncontrado = false;
    int conjuntoCfop = 0, conjuntoCstIcms = 0, conjuntoCstPis = 0, conjuntoCstCofins = 0;
};
struct ItemEntrada {
    Decimal qtd, valor, total;
    int cfop = 0;
    int cstIcms = 0, cstPis = 0, cstCofins = 0, cstIpi = 0;
    Decimal aliquotaIcms, baseIcms, aliquotaPis, aliquotaCofins, basePis, baseCofins;
    Decimal aliquotaDocumento; // the document's rate, whose ALIQUOTA code the item gets
    int cstDocumento = 0;
};
ItemEntrada CalcularItemEntrada(const QStringList &linha, const RegraItemEntrada &r);

// The values of one outbound item of the bulk import
struct ItemSaida {
    Decimal qtd, valor, total, aliquotaIcms, aliquotaPis, aliquotaCofins, baseIcms, basePis, baseCofins;
    Decimal aliquotaDocumento;
    int cfop = 0, cstIcms = 0, cstPis = 0, cstCofins = 0;
};
ItemSaida CalcularItemSaida(const QStringList &linha);
#pragma GCC visibility pop
