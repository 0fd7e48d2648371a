// The NF-e of an own-issued inbound invoice (NF_ENTRADA with PROPRIA "S",
// entry type tpNF 0): its document, written through the NF-e XML writer into
// the folder's access key + "-NFe.xml", and its stored state on NF_ENTRADA.
//
// The document carries the invoice's rows, its company, the supplier as the
// recipient (the supplier of the invoice's company) and the carrier, one
// duplicate of the whole value, and no IPI, ST or interstate group. Every
// item of the invoice is written (an item whose product or unit is missing
// stands, for the schema check to refuse, rather than a document whose
// items do not add up to its totals).
//
// The writes follow the outbound twin (transmission.h): one statement in a
// transaction of its own, never over an authorised or cancelled NF-e (100,
// 101); the
// receipt goes to NFERECIBO and the authorisation's protocol alone to
// NFEPROTOCOLO.
#pragma once
#pragma GCC visibility push(default)

#include "invoicing/nfe/nfe_document.h"
#include "invoicing/nfe/transmission.h"

class Connection;

// The document of inbound invoice `numero` of company `empresa`
DocumentoNFe MontarDocumentoNFeEntrada(Connection &c, int empresa, int numero, const OpcoesDocumentoNFe &opcoes = {});

// what the emission reads of an inbound invoice
struct EstadoNFeEntrada {
    bool encontrada = false;
    int numero = 0, nf = 0, fornecedor = 0;
    bool propria = false;
    QString chave, recibo, protocolo, xml;
    int status = 0;
    // as the outbound e-mail and DANFE routines take it
    EstadoNFe comoSaida() const;
};
EstadoNFeEntrada LerEstadoNFeEntrada(Connection &c, int empresa, int numero);

// the supplier's e-mail (of the invoice's company)
QString EmailFornecedorNFe(Connection &c, int empresa, int fornecedor);

// PROPRIA "S", XML, NFeStatus, NFeRecibo (the batch received); the protocol
// stays empty until the authorisation
bool GravarEnvioEntrada(Connection &c, int empresa, int numero, const QString &xml, int status, const QString &recibo);
// PROPRIA "S", NFeStatus, NFeRecibo
bool GravarStatusEntrada(Connection &c, int empresa, int numero, int status, const QString &recibo);
// PROPRIA "S", NFeStatus, NFeRecibo, NFeProtocolo and XML (the nfeProc);
// refused for an empty XML
bool GravarAutorizacaoEntrada(Connection &c, int empresa, int numero, int status, const QString &recibo,
                              const QString &protocolo, const QString &xml);
#pragma GCC visibility pop
