// TDMCertificado: one digital-certificate sale (CERTIFICADO) with the names
// of its customer, partner and accounting office, all three rows of the
// customer register, as calculated fields.
#pragma once
#pragma GCC visibility push(default)

#include "core/data/clientdataset.h"
#include "core/data/query.h"

class Connection;

class TDMCertificado
{
public:
    // on the main data module's connection when none is given
    explicit TDMCertificado(Connection *conexao = nullptr);
    TDMCertificado(const TDMCertificado &) = delete;
    TDMCertificado &operator=(const TDMCertificado &) = delete;

    ::Query SQL_CERTIFICADO;
    DataSetProvider DSP_CERTIFICADO;
    // with NOME_CLIENTE (50), NOME_PARCEIRO (the partner's name cut to 5)
    // and NOME_ESCRITORIO (50)
    ClientDataSet CERTIFICADO;

    // whether the entry of this number belongs to the company
    bool DaEmpresa(long long lancamento, int empresa);

private:
    QString razao(const QVariant &cliente);
    ::Query nome_;
};
#pragma GCC visibility pop
