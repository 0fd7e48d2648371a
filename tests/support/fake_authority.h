// The fake NF-e authority (fake_authority.py) for the tests: started on
// 127.0.0.1 for one scenario, with an address table of its own that points
// the services of the authoriser "SP" (NF-e and NFC-e) and of the national environment "AN"
// (homologation) to it, and the component's settings that trust its CA and
// carry the test company's certificate (nfe_test_pki.h).
//
// A test target that uses it defines ERP_FAKE_AUTHORITY_SCRIPT (the path of
// fake_authority.py) and ERP_EDOCS_SCHEMAS (the edocs/schemas folder).
#pragma once

#include "edocs/component/nfe_util.h"
#include "local_server_process.h"
#include "nfe_test_pki.h"
#include "nfe_test_signature.h"

#include <QFile>
#include <QHash>

class AutoridadeFalsa
{
public:
    // scenarios: autoriza, duplicidade, rejeita (with `codigo`), consumo,
    // queda, lento (see fake_authority.py); `extras` are further options of
    // the script (--evento 155, --dfe 138:3,137,656, --pendentes 10)
    bool iniciar(const PkiTesteNFe &pki, const QString &pasta, const QString &cenario, int codigo = 539,
                 const QStringList &extras = {})
    {
        const QString python = PythonComModulo(QStringLiteral("ssl"));
        if (python.isEmpty())
            return false;
        if (!servidor_.iniciar(python, QStringList{QStringLiteral(ERP_FAKE_AUTHORITY_SCRIPT), QStringLiteral("--cert"),
                                                   pki.certServidor(), QStringLiteral("--key"), pki.chaveServidor(),
                                                   QStringLiteral("--ca"), pki.ca(), QStringLiteral("--esquemas"),
                                                   QStringLiteral(ERP_EDOCS_SCHEMAS), QStringLiteral("--cenario"), cenario,
                                                   QStringLiteral("--codigo"), QString::number(codigo)}
                                           + extras))
            return false;
        tabela_ = pasta + QStringLiteral("/enderecos-%1-%2.tsv").arg(cenario).arg(servidor_.porta());
        QString t;
        for (const char *s : {"NFeStatusServico4", "NFeAutorizacao4", "NFeRetAutorizacao4", "NFeConsultaProtocolo4", "NFeRecepcaoEvento4",
                              "NFeInutilizacao4"})
            for (const char *modelo : {"55", "65"})
                t += QStringLiteral("SP\t%3\t2\t%1\thttps://127.0.0.1:%2/%1\n")
                         .arg(QLatin1String(s))
                         .arg(servidor_.porta())
                         .arg(QLatin1String(modelo));
        t += QStringLiteral("AN\t55\t2\tNFeDistribuicaoDFe\thttps://127.0.0.1:%1/NFeDistribuicaoDFe\n").arg(servidor_.porta());
        // the MDF-e's authoriser
        for (const char *s : {"MDFeRecepcaoSinc", "MDFeConsulta", "MDFeRecepcaoEvento"})
            t += QStringLiteral("SVRS\t58\t2\t%1\thttps://127.0.0.1:%2/%1\n").arg(QLatin1String(s)).arg(servidor_.porta());
        QFile f(tabela_);
        return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(t.toUtf8()) == t.toUtf8().size();
    }
    QString tabela() const { return tabela_; }

    // the component's settings for this authority and the test company
    AjustesNFeUtil ajustes(const PkiTesteNFe &pki) const { return ajustesTeste(pki, tabela_); }

    static AjustesNFeUtil ajustesTeste(const PkiTesteNFe &pki, const QString &tabela = {})
    {
        AjustesNFeUtil a;
        a.pastaCertificados = pki.pastaCertificados();
        a.caBundle = pki.ca();
        a.tabelaEnderecos = tabela;
        a.tempoLimiteMs = 20000;
        a.cofre = std::make_shared<CofreSenhasTeste>(pki.senha());
        return a;
    }

private:
    ProcessoServidorLocal servidor_;
    QString tabela_;
};
