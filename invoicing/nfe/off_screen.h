// The long calls of the NF-e forms (the authority's web services) run off
// the interface thread behind a progress window, and the waits the
// authority asks for run with the window alive and a button to give up.
#pragma once
#pragma GCC visibility push(default)

#include <QString>

#include <atomic>
#include <exception>
#include <optional>
#include <thread>
#include <type_traits>
#include <utility>

class QWidget;

namespace nfetela {

// the progress window until `pronto` turns true; the events of the
// interface go on meanwhile, the user's input to the form excepted
void EsperarTrabalho(QWidget *pai, const QString &titulo, const QString &texto, const std::atomic<bool> &pronto);

} // namespace nfetela

// Runs `f` on a thread of its own behind the progress window and answers
// its result (its exception passes on). `f` must touch no widget.
template <class F>
auto ChamarForaDaTela(QWidget *pai, const QString &titulo, const QString &texto, F &&f) -> std::invoke_result_t<F &>
{
    using R = std::invoke_result_t<F &>;
    std::optional<R> resultado;
    std::exception_ptr erro;
    std::atomic<bool> pronto{false};
    std::thread trabalho([&] {
        try {
            resultado.emplace(f());
        } catch (...) {
            erro = std::current_exception();
        }
        pronto = true;
    });
    nfetela::EsperarTrabalho(pai, titulo, texto, pronto);
    trabalho.join();
    if (erro)
        std::rethrow_exception(erro);
    return std::move(*resultado);
}

// Waits `milissegundos` with a progress window counting down and a
// "Cancelar" button; false when the user gave up. Tests shorten the waits
// with DefinirEscalaEsperaNFe (a wait of 180000 ms under the scale 0.0001
// lasts 18 ms).
bool AguardarComCancelar(QWidget *pai, const QString &texto, int milissegundos);
void DefinirEscalaEsperaNFe(double escala);

// The component's calls of a send that every NF-e and NFC-e form makes, each
// off the interface thread behind the progress window over `pai` (its
// caption the window's). `util` must have been made on the interface thread.
class NFeUtil;
struct ParametrosEmissaoNFe;

// the schema check of the signed document (ValidaXML with `esquema`)
struct ValidacaoNFe {
    int codigo = 0, erros = 0;
    QString mensagem, lista;
    bool valida() const;
};
ValidacaoNFe ValidarNFeForaDaTela(QWidget *pai, NFeUtil &util, const QString &documento, int esquema);

// the signed document sent in a batch (EnviaNFe2g): 103 and its receipt
struct EnvioLoteNFe {
    QString retorno, mensagem, recibo, data, tempo;
    int codigo = 0;
};
EnvioLoteNFe EnviarLoteNFeForaDaTela(QWidget *pai, NFeUtil &util, const ParametrosEmissaoNFe &p,
                                     const QString &assinado);

// the batch's result by its receipt (BuscaNFe2G): the document with its
// protocol when the authority answered one for it
struct ReciboLoteNFe {
    QString autorizado, mensagem, protocolo;
    int codigo = 0;
};
ReciboLoteNFe ConsultarReciboForaDaTela(QWidget *pai, NFeUtil &util, const ParametrosEmissaoNFe &p,
                                        const QString &documento, const QString &recibo);
#pragma GCC visibility pop
