// The NF-e of a period for the accountant, the NF-e still pending, and the
// documents the national environment addresses to the company (DF-e).
//
// The export writes each stored document byte for byte (an authorised
// document or event keeps its signature), under file names made of a
// prefix, the fiscal number in 7 digits and the access key alone, and only
// inside the export folder of the installation's settings.
#pragma once
#pragma GCC visibility push(default)

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class Connection;
class NFeUtil;

// ---------------------------------------------------------------- export

// NFE/PASTA_EXPORTACAO of the settings, c:\NFe by default
QString PastaExportacaoNFe();
// the folder typed, mapped, when it is the export folder or inside it;
// empty otherwise
QString PastaExportacaoPermitida(const QString &digitada);

// The file name of an exported document: prefix + number in 7 digits +
// "-" + the access key (its digits; nothing after the number when it has
// none) + extension
QString NomeArquivoExportacaoNFe(const QString &prefixo, int nf, const QString &chave, const QString &extensao);

struct ResultadoExportacaoNFe {
    QStringList arquivos;  // full paths written, in order
    QStringList falhas;    // one line per DANFE that could not be made
    QString erro;          // a file that could not be written stops the export
};

// Writes into `pasta` (already checked) the documents of the company's
// own-issued inbound invoices entered in the period and of its outbound
// invoices issued in it with status 100, 101 or 102, and the DANFE PDF of
// model 55 through the component. `andamento` gets each path before it is
// written.
ResultadoExportacaoNFe ExportarNFePeriodo(Connection &c, NFeUtil &util, int empresa, const QDate &inicio,
                                          const QDate &fim, const QString &pasta,
                                          const std::function<void(const QString &)> &andamento = {});

// ---------------------------------------------------------------- pending

struct NFePendente {
    int numero = 0, nf = 0, pedido = 0, cliente = 0;
    QString chave, razao;
    QDate emissao;
    double totalProduto = 0;
};
// outbound NF-e (model code 36) of the company issued after 8 March 2013,
// never authorised, cancelled or voided and not marked cancelled, by NF
QList<NFePendente> ListarNFePendentes(Connection &c, int empresa);

// ---------------------------------------------------------------- DF-e

// the last NSU received by the company in that environment ("0" at first)
QString UltimoNSUDFe(Connection &c, int empresa, int ambiente);

struct DocumentoDFe {
    QString nsu, esquema, xml;
    // the access key of the document (chNFe, or the Id of its infNFe)
    QString chave() const;
};
// a list as the component answers it: one document a line, the NSU in
// columns 1-15, the schema in 17-51, the document from 53
QList<DocumentoDFe> LerListaDFe(const QString &lista);

// Stores the documents of one answer and the NSU reached, in one
// transaction: a document already kept (same NSU) is not stored again.
// Answers how many were new.
int GravarLoteDFe(Connection &c, int empresa, int ambiente, const QList<DocumentoDFe> &documentos,
                  const QString &ultimoNSU, const QString &maiorNSU);
#pragma GCC visibility pop
