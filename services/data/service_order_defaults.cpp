/*
 * Writes the starting values into the dataset's row one field at a time through DefinirCampo. It
 * makes no call of its own to open, insert or post, so the caller sees to the row before and
 * after.
 */
#include "service_order_defaults.h"

#include "core/forms/record_values.h"

#include <QDate>
#include <QTime>

void PreencherOrdemNova(ClientDataSet &ds, int numero)
{
    // Date and time are read once and reused, so intake and exit of the new order are equal to the
    // second.
    const QDate hoje = QDate::currentDate();
    const QTime agora = QTime::currentTime();
    DefinirCampo(ds, "NUMERO", numero);
    DefinirCampo(ds, "TRANSACAO", 1);
    DefinirCampo(ds, "ATENDIMENTO", 1);
    DefinirCampo(ds, "OBJETO", 1);
    DefinirCampo(ds, "ENTRADA", hoje);
    DefinirCampo(ds, "SITUACAO", QStringLiteral("N"));
    DefinirCampo(ds, "HORA_ENTRADA", agora);
    DefinirCampo(ds, "SAIDA", hoje);
    DefinirCampo(ds, "HORA_SAIDA", agora);
    DefinirCampo(ds, "CLIENTE", 0);
    DefinirCampo(ds, "ANOTACAO", QString());
    DefinirCampo(ds, "FORMAPGTO", 1);
    DefinirCampo(ds, "ESPECIE", 1);
    DefinirCampo(ds, "TECNICO", 0);
    for (const char *c : {"TOTAL_PRODUTO", "TOTAL_SERVICO", "TOTAL_ENTRADA", "PERCENTUAL_ENTRADA", "TOTAL_DESCONTO",
                          "PERCENTUAL_DESCONTO", "TOTAL"})
        DefinirCampo(ds, c, 0);
    DefinirCampo(ds, "TRANSPORTADOR", 1);
}
