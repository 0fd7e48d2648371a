/*
 * Registers the bank slip forms, their lookup and the remittance and return forms by calling one
 * registrar after another, so a new bank form appears once its registrar is added to this list.
 */
#include "banking_registration.h"

#include "files/basa_return_form.h"
#include "files/bradesco_form.h"
#include "files/kit_bank_form.h"
#include "files/credisis_form.h"
#include "files/general_return_form.h"
#include "files/order_remittance_form.h"
#include "files/sicoob_form.h"
#include "setup/slip_lookup_form.h"
#include "setup/slip_setup_forms.h"

[[gnu::cold]] void RegistrarFormulariosBanco()
{
    RegistrarFormulariosBoleto();
    RegistrarConsultaBoleto();
    RegistrarRemessaSicoob();
    RegistrarRemessaPedido();
    RegistrarRemessaBradesco();
    RegistrarFormulariosCrediSIS();
    RegistrarRetornoGeral();
    RegistrarRetornoBasa();
    RegistrarRemessaBoletoKit();
}
