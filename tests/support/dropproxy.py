#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""A TCP proxy on 127.0.0.1 in front of a PostgreSQL server that cuts
connections when told to, for the tests of a connection lost in the middle
of a transaction.

    dropproxy.py SERVER_PORT

Prints "PORT=<port>" once it listens, then reads one command a line on its
standard input and answers each with "ok":
  cut-before-commit  the next COMMIT a client sends is not passed on: both
                     sides of that connection are closed (the server rolls
                     the transaction back)
  cut-after-commit   the next COMMIT is passed on and the server's answer
                     awaited, then both sides are closed before the client
                     hears it (the server has committed, the client cannot
                     know)
  hang               from now on connections are accepted and held, nothing
                     passed on (a server that does not answer)
  pass               connections are passed on again
  open               answers "open N": how many client connections are open
Each cut is reported on standard output as "cut".
"""
import os
import socket
import sys
import threading

COMMIT = b"Q\x00\x00\x00\x0bCOMMIT\x00"

lock = threading.Lock()
rule = None  # "cut-before-commit" or "cut-after-commit", used once
hanging = False
clients = set()


def say(text):
    with lock:
        sys.stdout.write(text + "\n")
        sys.stdout.flush()


def close(*sockets):
    for s in sockets:
        try:
            s.shutdown(socket.SHUT_RDWR)
        except OSError:
            pass
        s.close()


def take_rule():
    global rule
    with lock:
        taken, rule = rule, None
        return taken


def client_to_server(client, server, cutting):
    try:
        while True:
            data = client.recv(65536)
            if not data:
                break
            if COMMIT in data:
                taken = take_rule()
                if taken == "cut-before-commit":
                    close(client, server)
                    say("cut")
                    return
                if taken == "cut-after-commit":
                    # The server's answer is not passed on (server_to_client).
                    cutting.set()
                    server.sendall(data)
                    return
            server.sendall(data)
    except OSError:
        pass
    close(client, server)


def server_to_client(server, client, cutting):
    try:
        while True:
            data = server.recv(65536)
            if not data:
                break
            if cutting.is_set():
                close(client, server)
                say("cut")
                return
            client.sendall(data)
    except OSError:
        pass
    close(client, server)


def serve(client, target_port):
    with lock:
        clients.add(client)
    try:
        if hanging:
            while client.recv(65536):
                pass
            return
        server = socket.create_connection(("127.0.0.1", target_port))
        cutting = threading.Event()
        back = threading.Thread(target=server_to_client, args=(server, client, cutting), daemon=True)
        back.start()
        client_to_server(client, server, cutting)
        back.join()
    except OSError:
        pass
    finally:
        with lock:
            clients.discard(client)
        close(client)


def commands():
    global rule, hanging
    for line in sys.stdin:
        command = line.strip()
        if command in ("cut-before-commit", "cut-after-commit"):
            with lock:
                rule = command
        elif command == "hang":
            hanging = True
        elif command == "pass":
            hanging = False
        elif command == "open":
            with lock:
                count = len(clients)
            say("open %d" % count)
            continue
        say("ok")
    # The test has gone: so does the proxy.
    os._exit(0)


def main():
    target_port = int(sys.argv[1])
    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    listener.bind(("127.0.0.1", 0))
    listener.listen(64)
    say("PORT=%d" % listener.getsockname()[1])
    threading.Thread(target=commands, daemon=True).start()
    while True:
        client, _ = listener.accept()
        threading.Thread(target=serve, args=(client, target_port), daemon=True).start()


if __name__ == "__main__":
    try:
        main()
    except KeyboardInterrupt:
        pass
