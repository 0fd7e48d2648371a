#!/usr/bin/python3
"""A small SMTP server on 127.0.0.1 for the tests of the e-mail client.

It listens on a free port and prints that port on the first line of its
output; it ends when its standard input is closed (the test ends it so, and
a test that dies closes the pipe too). Into the folder --dir it writes, for
every message received, msg-N.eml (the bytes as received) and msg-N.json
(the message decoded with Python's own e-mail parser, so the test compares
what a mail reader would show), and one line in auth.log for every AUTH
attempt and in data.log for every DATA command.

  --user U --password P     AUTH LOGIN / PLAIN accepts only this account
  --cert C --key K          TLS certificate and key
  --mode plain|starttls|implicit|tls-auth
                            tls-auth: STARTTLS offered but not required, and
                            AUTH only over TLS (a client may send in clear,
                            never log in in clear)
  --fail-data N             the first N DATA commands get "451" (a passing
                            failure the client may retry)
"""
import argparse
import asyncio
import base64
import email
import email.policy
import json
import os
import ssl
import sys
import threading

from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword


def decode(raw: bytes) -> dict:
    msg = email.message_from_bytes(raw, policy=email.policy.default)
    frm = msg['from'].addresses[0] if msg['from'] else None
    body = msg.get_body(preferencelist=('plain',))
    anexos = []
    for part in msg.iter_attachments():
        dados = part.get_payload(decode=True) or b''
        anexos.append({
            'filename': part.get_filename(),
            'content_type': part.get_content_type(),
            'data': base64.b64encode(dados).decode('ascii'),
        })
    return {
        'subject': str(msg['subject'] or ''),
        'from_name': frm.display_name if frm else '',
        'from_address': frm.addr_spec if frm else '',
        'to': [a.addr_spec for a in msg['to'].addresses] if msg['to'] else [],
        'x_priority': str(msg['x-priority'] or ''),
        'body': body.get_content() if body is not None else None,
        'body_charset': body.get_content_charset() if body is not None else None,
        'attachments': anexos,
    }


class Handler:
    def __init__(self, pasta: str, falhas: int):
        self.pasta = pasta
        self.falhas = falhas
        self.recebidas = 0

    def _anotar(self, nome: str, linha: str):
        with open(os.path.join(self.pasta, nome), 'a', encoding='utf-8') as f:
            f.write(linha + '\n')

    async def handle_DATA(self, server, session, envelope):
        self._anotar('data.log', 'DATA')
        if self.falhas > 0:
            self.falhas -= 1
            return '451 4.3.0 Falha passageira'
        self.recebidas += 1
        raw = envelope.original_content or envelope.content
        base = os.path.join(self.pasta, 'msg-%d' % self.recebidas)
        with open(base + '.eml', 'wb') as f:
            f.write(raw)
        info = decode(raw)
        info['mail_from'] = envelope.mail_from
        info['rcpt_tos'] = list(envelope.rcpt_tos)
        info['tls'] = server.transport.get_extra_info('ssl_object') is not None
        info['authenticated_as'] = (session.auth_data.login.decode('utf-8')
                                    if isinstance(session.auth_data, LoginPassword) else None)
        with open(base + '.json', 'w', encoding='utf-8') as f:
            json.dump(info, f, ensure_ascii=False)
        return '250 OK'


def main():
    p = argparse.ArgumentParser()
    p.add_argument('--dir', required=True)
    p.add_argument('--user')
    p.add_argument('--password')
    p.add_argument('--cert')
    p.add_argument('--key')
    p.add_argument('--mode', default='plain', choices=['plain', 'starttls', 'implicit', 'tls-auth'])
    p.add_argument('--fail-data', type=int, default=0)
    a = p.parse_args()

    handler = Handler(a.dir, a.fail_data)

    def autenticar(server, session, envelope, mechanism, auth_data):
        handler._anotar('auth.log', mechanism)
        ok = (isinstance(auth_data, LoginPassword) and a.user is not None
              and auth_data.login.decode('utf-8') == a.user
              and auth_data.password.decode('utf-8') == a.password)
        return AuthResult(success=ok, handled=False, auth_data=auth_data)

    contexto = None
    if a.cert:
        contexto = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        contexto.load_cert_chain(a.cert, a.key)

    loop = asyncio.new_event_loop()
    asyncio.set_event_loop(loop)

    def fabrica():
        return SMTP(handler,
                    hostname='localhost',
                    loop=loop,
                    authenticator=autenticar if a.user else None,
                    auth_require_tls=(a.mode == 'tls-auth'),
                    tls_context=contexto if a.mode in ('starttls', 'tls-auth') else None,
                    require_starttls=(a.mode == 'starttls'))

    servidor = loop.run_until_complete(loop.create_server(
        fabrica, host='127.0.0.1', port=0,
        ssl=contexto if a.mode == 'implicit' else None))
    print(servidor.sockets[0].getsockname()[1], flush=True)

    # the end of standard input ends the server
    def esperar_fim():
        sys.stdin.buffer.read()
        loop.call_soon_threadsafe(loop.stop)
    threading.Thread(target=esperar_fim, daemon=True).start()
    try:
        loop.run_forever()
    finally:
        servidor.close()


if __name__ == '__main__':
    main()
