// The authorities' web-service addresses, as data: the table of addresses
// (edocs/data/enderecos.tsv, or a file the installation names) and the
// table of which authoriser serves each state (edocs/data/autorizadores.tsv);
// the models other than the NF-e's and NFC-e's have tables of their own
// (enderecos-57.tsv and autorizadores-57.tsv for the CT-e).
#pragma once
#pragma GCC visibility push(default)

#include <QString>

namespace enderecosnfe {

// the authoriser an identifier stands for: an authoriser of the table as
// it is ("SVRS", "AN", "SP", "SVC-AN"), or a state's authoriser for that
// model; the older names "SP3" and "SCAN" stand for "SP" and "SVC-AN"
QString autorizador(const QString &identificador, int modelo);

// the address of the service for that authoriser, model and environment;
// empty when the table has none. `tabela` empty: the built-in table.
QString endereco(const QString &tabela, const QString &autorizador, int modelo, int ambiente, const QString &servico);

// Where the consumer checks a state's NFC-e in that environment: the address
// its QR code points to and the key-consult address printed beside it
// (edocs/data/nfce_consulta.tsv); empty when the table has none
struct ConsultaNFCe {
    QString qrCode;
    QString urlChave;
};
ConsultaNFCe consultaNFCe(const QString &uf, int ambiente);

// the state's IBGE code ("35" for SP); empty for an unknown state
QString codigoUf(const QString &uf);
// and back
QString siglaUf(const QString &codigo);
// the state's time zone (IANA), for an event time typed without offset
QByteArray fusoUf(const QString &uf);

} // namespace enderecosnfe
#pragma GCC visibility pop
