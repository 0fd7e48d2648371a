#include "accounting_registration.h"

#include "accountant_forms.h"
#include "cost_centre_forms.h"
#include "standard_entry_forms.h"
#include "standard_history_forms.h"

#include "core/access/form_launcher.h"

[[gnu::cold]] void RegistrarCadastrosContabeis()
{
    FormRegistry::registrar(QStringLiteral("TCADCENTRO_CUSTO"), [] { return new TCADCENTRO_CUSTO; });
    FormRegistry::registrar(QStringLiteral("TPESQUISA_CENTRO_CUSTO"), [] { return new TPESQUISA_CENTRO_CUSTO; });
    FormRegistry::registrar(QStringLiteral("TCADHistoricoPadrao"), [] { return new TCADHistoricoPadrao; });
    FormRegistry::registrar(QStringLiteral("TPESQUISA_HISTORICO"), [] { return new TPESQUISA_HISTORICO; });
    FormRegistry::registrar(QStringLiteral("TCADLancamentoPadrao"), [] { return new TCADLancamentoPadrao; });
    FormRegistry::registrar(QStringLiteral("TPESQUISA_LANCAMENTO"), [] { return new TPESQUISA_LANCAMENTO; });
    FormRegistry::registrar(QStringLiteral("TCADCONTADOR"), [] { return new TCADCONTADOR; });
    FormRegistry::registrar(QStringLiteral("TPESQUISA_CONTADOR"), [] { return new TPESQUISA_CONTADOR; });
    FormRegistry::registrar(QStringLiteral("TCADResponsavel"), [] { return new TCADResponsavel; });
    FormRegistry::registrar(QStringLiteral("TPESQUISA_RESPONSAVEL"), [] { return new TPESQUISA_RESPONSAVEL; });
}
