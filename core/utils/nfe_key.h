// The 44-character access key of the electronic fiscal documents (NF-e,
// NFC-e; its check digit also serves the CT-e and MDF-e keys):
//
//   1-2 UF (IBGE)  3-6 YYMM  7-20 issuer CNPJ  21-22 model  23-25 series
//   26-34 number  35 emission type  36-43 numeric code (cNF)  44 check digit
#pragma once
#pragma GCC visibility push(default)

#include <QDate>
#include <QString>

#include <stdexcept>

class QRandomGenerator;

// A field that cannot stand in an access key; mensagem() says which, in
// words for the user.
class ErroChaveNFe : public std::runtime_error
{
public:
    explicit ErroChaveNFe(const QString &mensagem)
        : std::runtime_error(mensagem.toStdString()), mensagem_(mensagem) {}
    const QString &mensagem() const { return mensagem_; }

private:
    QString mensagem_;
};

// "NFe" followed by the key. codigoNumerico is the document's cNF, drawn once
// with GerarCodigoNumericoNFe and stored with the document, so that the key
// can be built again; the same eight digits go into the XML's cNF field.
// The CNPJ may carry its mask; an alphanumeric CNPJ keeps its letters (in
// capitals, as typed in either case). A field that does not fit its width
// (a UF code of other than two digits, an invalid date, a CNPJ that is not 14
// characters, a model above 99, a series above 999, a number above
// 999 999 999, an emission type above 9, a cNF above 99 999 999, or any
// negative value) throws ErroChaveNFe: no key is made.
QString GerarChaveNFe(int uf, const QString &cnpj, int modelo, const QDate &emissao, int serie,
                      int numero, int tipoEmissao, int codigoNumerico);

// The modulus-11 check digit of a key body of exactly 43 characters, weights
// 2 to 9 from the right; -1 for a body of another length or with a character
// that is neither a digit nor, in the CNPJ's first twelve places (7 to 18),
// a capital letter of an alphanumeric CNPJ (counted as its code minus 48).
int DigitoChaveNFe(const QString &corpo);

// The key in eleven groups of four joined by blanks (54 characters for a
// full key), as printed documents show it.
QString FormatarChaveNFe(const QString &chave);

// True when cNF may stand in a key of the document numbered numeroDocumento:
// eight digits at most, not the document number, not eight equal digits
// ("00000000", "11111111", ...) and not a run of consecutive digits up or
// down ("12345678", "23456789", ..., "90123456", "87654321", ...), which the
// tax authority refuses.
bool CodigoNumericoNFeValido(int codigoNumerico, qint64 numeroDocumento);

// A random cNF for the document numbered numeroDocumento, drawn from the
// system's secure random source (or the generator given) until it passes
// CodigoNumericoNFeValido.
int GerarCodigoNumericoNFe(qint64 numeroDocumento);
int GerarCodigoNumericoNFe(qint64 numeroDocumento, QRandomGenerator &gerador);
#pragma GCC visibility pop
