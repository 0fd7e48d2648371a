/*
 * Picks the address of each public lookup page, preferring the installation's setting over the
 * built-in default.
 */
#include "public_pages.h"

#include "core/config/deployment.h"

#include <exception>

QString EnderecoConsulta(const char *chave, const char *padrao)
{
    try {
        const QString v = Deployment::current().value(QString::fromLatin1(chave)).trimmed();
        if (!v.isEmpty())
            return v;
    } catch (const std::exception &) {
    }
    return QString::fromLatin1(padrao);
}

QString EnderecoSintegra()
{
    return EnderecoConsulta("CONSULTAS/SINTEGRA", "www.sintegra.gov.br");
}

QString EnderecoReceita(const QString &pessoa)
{
    // Spaces and case do not matter, so " f " counts as "F"; any other text, an empty one
    // included, gets the CNPJ page.
    if (pessoa.trimmed().toUpper() == QLatin1String("F"))
        return EnderecoConsulta("CONSULTAS/RECEITA_CPF",
                                "servicos.receita.fazenda.gov.br/Servicos/CPF/ConsultaSituacao/ConsultaPublica.asp");
    return EnderecoConsulta("CONSULTAS/RECEITA_CNPJ",
                            "solucoes.receita.fazenda.gov.br/Servicos/cnpjreva/Cnpjreva_Solicitacao.asp");
}
