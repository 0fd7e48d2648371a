/*
 * Gives access to the records of Bradesco's CNAB 400 files by looking each one up by name in the
 * remittance or the return description.
 */
#include "banking/slipkit/bankfiles/bradesco_records400.h"

#include "banking/layouts/bank_layouts.h"

using RegistroFixo::Registro;

namespace TBradesco {

namespace
{
// The name must match a record in the JSON description. Callers get a reference and take a fresh
// line from it with nova() or ler().
const Registro &remessa(const char *registro)
{
    return LeiauteBancario::Registro(QStringLiteral("bradesco/cnab400_remessa.json"), QLatin1String(registro));
}
const Registro &retorno(const char *registro)
{
    return LeiauteBancario::Registro(QStringLiteral("bradesco/cnab400_retorno.json"), QLatin1String(registro));
}
} // namespace

const Registro &CNAB400_REMESSA_HEADER() { return remessa("header_arquivo"); }
const Registro &CNAB400_REMESSA_T01() { return remessa("detalhe"); }
const Registro &CNAB400_REMESSA_T02() { return remessa("detalhe_mensagem"); }
const Registro &CNAB400_REMESSA_TRAILER() { return remessa("trailer_arquivo"); }
const Registro &CNAB400_RETORNO_HEADER() { return retorno("header_arquivo"); }
const Registro &CNAB400_RETORNO_T01() { return retorno("detalhe"); }

} // namespace TBradesco
