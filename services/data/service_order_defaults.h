// The values a new service order starts with, wherever it is started (the
// order form, the intake): its number, today's intake and exit, situation
// "N", transaction, attendance type, object, payment plan, species and
// carrier 1, no customer nor technician yet, an empty record and zero totals.
#pragma once
#pragma GCC visibility push(default)

class ClientDataSet;

void PreencherOrdemNova(ClientDataSet &ds, int numero);
#pragma GCC visibility pop
