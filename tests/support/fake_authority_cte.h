// The fake CT-e authority (fake_authority_cte.py) for the tests: started on
// 127.0.0.1 for one scenario, with an address table of its own that points
// the CT-e services of the authoriser "SP" (homologation) to it. The
// component's settings are the NF-e authority's (fake_authority.h).
//
// A test target that uses it defines ERP_FAKE_AUTHORITY_CTE_SCRIPT (the path
// of fake_authority_cte.py) and ERP_EDOCS_SCHEMAS (the edocs/schemas folder).
#pragma once

#include "fake_authority.h"

class AutoridadeFalsaCTe
{
public:
    // scenarios: autoriza, processando, denega, rejeita (with `codigo`), consumo
    bool iniciar(const PkiTesteNFe &pki, const QString &pasta, const QString &cenario, int codigo = 539)
    {
        const QString python = PythonComModulo(QStringLiteral("ssl"));
        if (python.isEmpty())
            return false;
        if (!servidor_.iniciar(python, QStringList{QStringLiteral(ERP_FAKE_AUTHORITY_CTE_SCRIPT), QStringLiteral("--cert"),
                                                   pki.certServidor(), QStringLiteral("--key"), pki.chaveServidor(),
                                                   QStringLiteral("--ca"), pki.ca(), QStringLiteral("--esquemas"),
                                                   QStringLiteral(ERP_EDOCS_SCHEMAS), QStringLiteral("--cenario"), cenario,
                                                   QStringLiteral("--codigo"), QString::number(codigo)}))
            return false;
        tabela_ = pasta + QStringLiteral("/enderecos-cte-%1-%2.tsv").arg(cenario).arg(servidor_.porta());
        QString t;
        for (const char *s : {"CTeRecepcaoSincV4", "CTeConsultaV4"})
            t += QStringLiteral("SP\t57\t2\t%1\thttps://127.0.0.1:%2/%1\n").arg(QLatin1String(s)).arg(servidor_.porta());
        t += QStringLiteral("SP\t57\t2\tQRCode\thttps://dfe-portal.svrs.rs.gov.br/cte/qrCode\n");
        QFile f(tabela_);
        return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(t.toUtf8()) == t.toUtf8().size();
    }
    QString tabela() const { return tabela_; }
    AjustesNFeUtil ajustes(const PkiTesteNFe &pki) const { return AutoridadeFalsa::ajustesTeste(pki, tabela_); }

private:
    ProcessoServidorLocal servidor_;
    QString tabela_;
};
