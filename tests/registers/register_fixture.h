// The registers of the whole system over the main data module's connection
// to a fresh database, with every register subsystem in the catalogue and
// the listings kept off the screen.
#pragma once

#include "accounting/accounting_registration.h"
#include "cash/cash_registration.h"
#include "customers/customers_registration.h"
#include "edocs/transport/transport_forms.h"
#include "invoicing/invoicing_registration.h"
#include "products/products_registration.h"
#include "production/production_registration.h"
#include "purchases/purchases_registration.h"
#include "sales/sales_registration.h"
#include "registers/registers_registration.h"
#include "services/data/service_data_module.h"
#include "services/services_registration.h"

#include "core/access/form_launcher.h"
#include "core/forms/register_form.h"
#include "core/forms/search_form.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/working_context.h"
#include "core/report/report_output.h"
#include "core/ui/dialogs.h"
#include "core/ui/form_driver.h"

#include "register_db.h"

#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

// Layers the form registrations and the report mode over the database of RegisterDbTest, and takes
// them down before that base is torn down. A register added under a new registration function
// needs its call in SetUp.
class RegisterFormsTest : public RegisterDbTest
{
protected:
    void SetUp() override
    {
        // The base goes first, since everything after it is built on its set-up.
        RegisterDbTest::SetUp();
        RegistrarCadastrosContabeis();
        RegistrarFormulariosCadastros();
        RegistrarFormulariosClientes();
        RegistrarFormulariosCaixa();
        RegistrarFormulariosCompras();
        RegistrarFormulariosProdutos();
        RegistrarFormulariosVendas();
        RegistrarFormulariosFaturamento();
        RegistrarFormulariosTransporte();
        RegistrarFormulariosServicos();
        RegistrarFormulariosProducao();
        ReportOutput::setModo(ReportOutput::Modo::Suprimido);
    }
    void TearDown() override
    {
        // The mode is static state of ReportOutput, so without this line the suppression would
        // carry over into later tests of the same process.
        ReportOutput::setModo(ReportOutput::Modo::Interativo);
        // Kept forms are released before the service data module and the base, so that none
        // outlives the data it was opened on.
        FormRegistry::liberarInstancias();
        LiberarDMServico();
        RegisterDbTest::TearDown();
    }
    // a row of two values (code, name) by the statement's two parameters
    void inserir(const char *sql, const QVariant &codigo, const QVariant &nome)
    {
        ::Query q(&dm.CONEXAO);
        // Latin-1 takes each byte as one character, so accented text in sql must not be UTF-8.
        q.setSQL(QString::fromLatin1(sql));
        q.setParam(0, codigo);
        q.setParam(1, nome);
        q.ExecSQL();
    }
    // The name must belong to a QLineEdit of the driven form, because the result is dereferenced
    // at once.
    static QString texto(FormDriver &d, const QString &nome) { return d.find<QLineEdit>(nome)->text(); }
    static QString contagem(FormDriver &d) { return d.find<QLabel>(QStringLiteral("SB_Panel0"))->text(); }
};
