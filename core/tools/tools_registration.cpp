#include "tools_registration.h"

#include "calculator_form.h"
#include "calendar_forms.h"
#include "color_form.h"
#include "file_explorer.h"
#include "help_form.h"
#include "public_ip_form.h"

#include "core/access/form_launcher.h"

[[gnu::cold]] void RegistrarFerramentas()
{
    FormRegistry::registrar(QStringLiteral("TCores"), [] { return new TCores; });
    FormRegistry::registrar(QStringLiteral("TAjuda"), [] { return new TAjuda; });
    FormRegistry::registrar(QStringLiteral("TCalculadora"), [] { return new TCalculadora; });
    FormRegistry::registrar(QStringLiteral("TCalendario"), [] { return new TCalendario; });
    FormRegistry::registrar(QStringLiteral("TDifData"), [] { return new TDifData; });
    FormRegistry::registrar(QStringLiteral("TFileExplorer"), [] { return new TFileExplorer; });
    FormRegistry::registrar(QStringLiteral("TfrmIPInternet"), [] { return new TfrmIPInternet; });
}
