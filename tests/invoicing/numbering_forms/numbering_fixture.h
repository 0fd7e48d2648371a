// A fresh database behind the main and area data modules, signed in at
// company 1, with the invoicing forms in the catalogue, an installation key
// of its own and helpers to lay down fiscal rows and outbound invoices.
#pragma once

#include "tests/support/main_module_db.h"
#include "tests/support/register_db.h"

#include "invoicing/invoicing_registration.h"

#include "core/access/form_launcher.h"
#include "core/config/deployment.h"
#include "core/ui/form_driver.h"

#include <QTemporaryDir>

class NumberingFormsTest : public RegisterDbTest
{
protected:
    void SetUp() override
    {
        RegisterDbTest::SetUp();
        CriarModulosDeAreaDoTeste();
        ASSERT_TRUE(pasta.isValid());
        Deployment::ensure(pasta.path());
        Deployment::load(pasta.path());
        RegistrarFormulariosFaturamento();
    }
    void TearDown() override
    {
        FormRegistry::liberarInstancias();
        LiberarModulosDeArea();
        RegisterDbTest::TearDown();
    }
    void sequencia(int empresa, long long proximo)
    {
        exec(QStringLiteral("INSERT INTO NF (EMPRESA, MODELO, SERIE, NUMERO) VALUES (%1, 36, '1', %2)")
                 .arg(empresa)
                 .arg(proximo));
    }
    // an outbound invoice NUMERO of the company with its fiscal number and model
    void nota(int empresa, int numero, int nf, int modelo = 36, int status = 0)
    {
        exec(QStringLiteral("INSERT INTO NF_SAIDA (EMPRESA, NUMERO, TRANSACAO, NF, SITUACAO_DOCUMENTO, MODELO, SERIE, "
                            "EMISSAO, ROMANEIO, CLIENTE, FORMAPGTO, TRANSPORTADOR, FRETE_TIPO, TOTAL, TOTAL_PRODUTO, "
                            "NFESTATUS, XML, LACTO_USUARIO, LACTO_TERMINAL, LACTO_DATA, LACTO_HORA) "
                            "VALUES (%1, %2, 1, %3, 0, %4, '1', '2026-03-02', 0, 1, 1, 0, '0', 150, 120, %5, "
                            "'<nfeProc/>', 'Maria', 'CAIXA02', '2026-03-02', '10:00:00')")
                 .arg(empresa)
                 .arg(numero)
                 .arg(nf)
                 .arg(modelo)
                 .arg(status));
    }
    // an own-issued inbound invoice NUMERO of the company with its fiscal number
    void entradaPropria(int empresa, int numero, int nf)
    {
        exec(QStringLiteral("INSERT INTO NF_ENTRADA (EMPRESA, NUMERO, NF, PROPRIA) VALUES (%1, %2, %3, 'S')")
                 .arg(empresa)
                 .arg(numero)
                 .arg(nf));
    }
    QString ultimoAviso() const { return Dialogs::shownTexts().isEmpty() ? QString() : Dialogs::shownTexts().last(); }
    // drives the form of the class as the launcher opens it
    static void abrir(const char *classe, FormDriver::Steps passos)
    {
        bool mostrou = false;
        FormDriver::onNextModal([&](FormDriver &d) {
            mostrou = true;
            passos(d);
        });
        ASSERT_TRUE(AbrirFormulario(QString::fromLatin1(classe)));
        EXPECT_TRUE(mostrou);
    }

    QTemporaryDir pasta;
};
