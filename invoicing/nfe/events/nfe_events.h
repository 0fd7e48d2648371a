// The events of an NF-e (cancellation, correction letter) and the voiding of
// its number, as stored: what the event forms read of the invoice they were
// opened for, the checks made before the authority is called, and the
// writes of what the authority registered.
//
// An invoice is addressed by its kind (outbound NF_SAIDA or own-issued
// inbound NF_ENTRADA), the company and its internal number, always given by
// the caller. Each write is one transaction of its own: the invoice row and
// its NFE_EVENTO row together, only while the row is still in the state the
// check found (an authorised NF-e of that key), so a second workstation's
// change is never written over. The authorisation (its protocol and its
// nfeProc) is never replaced: the cancellation and each correction letter go
// to their own columns and rows, the voiding to XMLINUT.
#pragma once
#pragma GCC visibility push(default)

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class Connection;

enum class OrigemNFe { Saida, Entrada };

// 'S' or 'E', as NFE_EVENTO keeps it
QString SiglaOrigemNFe(OrigemNFe origem);

inline constexpr const char *kEventoCancelamento = "110111";
inline constexpr const char *kEventoCCe = "110110";

struct NotaEventoNFe {
    bool encontrada = false;
    OrigemNFe origem = OrigemNFe::Saida;
    int empresa = 0;
    int numero = 0;
    int nf = 0;
    QString chave;
    QString protocolo;    // the authorisation's (PROTOCOLO, NFEPROTOCOLO on the inbound row)
    QString modelo;       // the model's text: "55", "65"
    QString serie;
    QDate emissao;
    int status = 0;       // NFESTATUS, 0 when null
    bool cancelada = false;
    bool propria = true;  // PROPRIA of an inbound invoice
    QString xml;
    QString xmlCancelamento;
    QString protocoloCancelamento;
    QString xmlCCe;
    QString protocoloCCe;
};
NotaEventoNFe LerNotaEventoNFe(Connection &c, int empresa, OrigemNFe origem, int numero);

// Why the event cannot be sent for that invoice with the key and protocol
// typed; empty when it can. A cancellation and a correction letter need an
// authorised NF-e (status 100) of that key; a cancellation its
// authorisation protocol.
QString RecusaCancelamentoNFe(const NotaEventoNFe &nota, const QString &chave, const QString &protocolo);
QString RecusaCCeNFe(const NotaEventoNFe &nota, const QString &chave);
// A voiding needs an outbound invoice never authorised nor cancelled whose
// model, series and number lie in the range asked.
QString RecusaInutilizacaoNFe(const NotaEventoNFe &nota, const QString &modelo, const QString &serie,
                              const QString &numeroInicial, const QString &numeroFinal);

// An event as the authority registered it
struct EventoRegistradoNFe {
    QString tipo;          // kEventoCancelamento, kEventoCCe
    int sequencia = 1;
    QString chave;
    QString protocolo;     // nProt of the event
    QString registro;      // dhRegEvento
    QString texto;         // the justification or the correction
    QString xml;           // the procEventoNFe
};

// Records a registered event on the invoice (same key, never over another
// invoice): a cancellation marks the row cancelled (status 101, Cancelada
// "S", Situacao_documento 2, the justification, XMLCANC and
// NFEPROTOCOLOCANC); a correction letter keeps its sequence in NFE_EVENTO
// and becomes the row's XMLCCE/NFEPROTOCOLOCCE unless a later letter is
// there. Answers false when the row is not in a state to take it (not
// found, other key, not authorised); recording the same event again changes
// nothing else.
bool GravarEventoNFe(Connection &c, int empresa, OrigemNFe origem, int numero, const EventoRegistradoNFe &evento);

// the correction letters kept for the invoice, by sequence
QList<EventoRegistradoNFe> CartasCorrecaoNFe(Connection &c, int empresa, OrigemNFe origem, int numero);
// the sequence the next letter takes (1 for the first)
int ProximaSequenciaCCe(Connection &c, int empresa, OrigemNFe origem, int numero);

// Reads a procEventoNFe: false when it is not one, of a cancellation or a
// correction letter registered (135, 136, 155) with its protocol
bool LerProcEventoNFe(const QString &xml, EventoRegistradoNFe &evento);

// The events the authority answered in a query by key (their
// procEventoNFe), recorded where still missing; answers how many were new.
int RecuperarEventosNFe(Connection &c, int empresa, OrigemNFe origem, int numero, const QStringList &procEventos);

// Marks the outbound invoice voided (status 102, Situacao_documento 5) with
// the voiding document and protocol in XMLINUT / NFEPROTOCOLOINUT; refused
// (false) for an invoice authorised or cancelled.
bool GravarInutilizacaoNFe(Connection &c, int empresa, int numero, const QString &xml, const QString &protocolo);

// The two-digit IBGE code of a state; empty for a state not in the list
QString CodigoIbgeUF(const QString &uf);

// The company as the event and voiding requests name it: its CNPJ (digits)
// and the state of its city
struct EmpresaEventoNFe {
    QString cnpj;
    QString uf;
};
EmpresaEventoNFe LerEmpresaEventoNFe(Connection &c, int empresa);
#pragma GCC visibility pop
