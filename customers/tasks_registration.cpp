/*
 * Files three forms by name, each with a lambda, so no form is built until its lambda is called,
 * and each call builds another.
 */
#include "tasks_registration.h"

#include "agenda.h"
#include "task_board.h"
#include "task_form.h"

#include "core/access/form_launcher.h"

[[gnu::cold]] void RegistrarFormulariosTarefas()
{
    FormRegistry::registrar(QStringLiteral("TfrmTarefa"), [] { return new TfrmTarefa; });
    FormRegistry::registrar(QStringLiteral("TfrmConsultaTarefa"), [] { return new TfrmConsultaTarefa; });
    FormRegistry::registrar(QStringLiteral("TfrmAgenda"), [] { return new TfrmAgenda; });
}
