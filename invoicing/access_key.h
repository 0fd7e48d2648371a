// The NF-e access key of an outbound invoice (NF_SAIDA.CHAVE): made when an
// invoice of the NF-e model is saved, and made again whenever a field it is
// composed of (number, series, issue date, model, issuer) no longer matches
// it, as long as the document is not known to the tax authority under that
// key; once it is (authorised, cancelled, voided, denied or in processing)
// the key is never touched again. Pure: no database, no widgets.
#pragma once
#pragma GCC visibility push(default)

#include <QDate>
#include <QString>

#include <functional>
#include <optional>

// MODELO.CODIGO of the NF-e (document model 55)
inline constexpr int kModeloNFe = 36;
inline constexpr int kModeloDocumentoNFe = 55;

// what the key is made of: the issuer (the company's state and CNPJ) and the
// invoice's own fields
struct DadosChaveNota {
    QString ufEmitente;   // "PR"
    QString cnpjEmitente; // with or without its mask
    int modelo = 0;       // NF_SAIDA.MODELO (the internal code)
    QDate emissao;
    QString serie;        // NF_SAIDA.SERIE as stored (blanks allowed)
    long long nf = 0;     // NF_SAIDA.NF
};

// the document is known to the authority under its key (NFESTATUS 100, 101,
// 102, 103, 105, 301, 302): the key stays as it is
bool ChaveNFeFixada(std::optional<int> nfeStatus);

// The key the invoice must carry, the stored one given: an empty text for a
// model other than the NF-e and while the fiscal number is 0; the stored key itself when it is fixed or still
// matches the fields; else a new key (tipo de emissão 1) that keeps the
// numeric code of the stored key when that code may stand with the new
// number, and otherwise draws one with `sortear` (by default
// GerarCodigoNumericoNFe). A series that is not a whole number, or a field
// that does not fit the key, throws ErroChaveNFe with a message for the user.
QString ChaveAcessoDaNota(const QString &chaveGravada, std::optional<int> nfeStatus, const DadosChaveNota &dados,
                          const std::function<int(qint64)> &sortear = {});

// The same rule for any model of the layout (57 CT-e, 58 MDF-e, 55 NF-e):
// the stored key while `status` fixes it (ChaveNFeFixada) or while it still
// matches the fields (its numeric code kept), else a new key with a numeric
// code drawn by `sortear` (by default GerarCodigoNumericoNFe). A field that
// does not fit the key throws ErroChaveNFe.
QString ChaveAcessoDocumento(const QString &chaveGravada, std::optional<int> status, const QString &ufEmitente,
                             const QString &cnpjEmitente, int modeloDocumento, const QDate &emissao, int serie,
                             long long numero, const std::function<int(qint64)> &sortear = {});
#pragma GCC visibility pop
