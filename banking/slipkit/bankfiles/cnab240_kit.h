// The CNAB 240 collection remittance of the slip kit (Caixa and SICOOB): a
// file header, one batch with segments P and Q per title, the batch and
// file trailers, on the bank's description that the program's own
// remittance writes too (cnab240_tables.h), with the kit's values. The banks differ in their two
// headers, the first half of segment P and a few codes; the rest is written
// here once.
#pragma once
#pragma GCC visibility push(default)

#include "banking/slipkit/bankfiles/cnab240_tables.h"
#include "banking/slipkit/bankfiles/kit_records.h"

#include <functional>

namespace cnab240_kit {

using registros_kit::Linha;
using registros_kit::Registro;

// "1", "2", and `outro` for anyone else
QString Inscricao240(TTipoInscricao t, const char *outro);

// the emission pair of segment P ("11", "22", "41", "52")
QString Emissao240(const TgbTitulo &t);
// the species code of segment P; `apolice` for edApoliceSeguro, whose code
// the banks differ in
QString Especie240(TEspecieDocumento e, const char *apolice);

struct Banco240 {
    const char *codigo; // "104"
    QString nome;       // "Caixa Econ. Federal"
    QString leiaute;    // the bank's remittance description (cnab240::leiaute)
    // the two header lines (file, batch) from the first title
    std::function<QStringList(const cnab240::Leiaute240 &, const TgbTitulo &primeiro, const TgbCobranca &)> cabecalhos;
    // segment P from the account to the company's number (account, nosso
    // número, wallet, emission): the fields "agencia" .. "numero_documento"
    // of the bank's description
    std::function<void(Linha &, const TgbTitulo &)> inicioP;
    // segment P's digit of the collecting agency
    const char *digitoCobradora = "";
    // the species code of segment P
    std::function<QString(TEspecieDocumento)> especie;
    // segment P's interest code when there is no interest ("0" or "4")
    const char *semJuros = "0";
    // without discount, segment P's discount date is the due date (else zeros)
    bool descontoNoVencimento = false;
    // a segment R after each Q with the title's fine
    bool segmentoR = false;
};

// the emission pair of segment P (Emissao240) into its two fields
void Emissao240(Linha &p, const TgbTitulo &t);

// The whole file; throws the kit's messages (another bank's title, a
// command without code, an empty collection).
void EscreverRemessa240(const Banco240 &banco, const TgbCobranca &cobranca, QStringList &linhas);

} // namespace cnab240_kit
#pragma GCC visibility pop
